#pragma once
// The names of every character animation of the game, without the character prefix: a
// skeleton names its animations "<nameChar>_<name>" ("boy_run"), and the level characters'
// skeletons also hold "<nameChar>_<name>_magnet" for the look while the magnet runs.
// Shared by the level characters, the doors, the rescue cage and the arena.
#include <array>
#include <string_view>

namespace game {

class CharacterState {
public:
    // Level characters (and the arena enemies for Idle).
    static constexpr std::string_view Idle = "idle";
    static constexpr std::string_view Run = "run";
    static constexpr std::string_view JumpUp = "jump_up";
    static constexpr std::string_view JumpDown = "jump_down";
    static constexpr std::string_view AirOn = "air_on";
    static constexpr std::string_view AirOff = "air_off";
    static constexpr std::string_view Push = "push";     // pushing a box
    static constexpr std::string_view Push2 = "push_2";  // walking on a rolling box
    // Win cheers, the ones used while the magnet runs, and the door poses.
    static constexpr std::array<std::string_view, 11> Wins = {"win_1", "win_2",  "win_3", "win_4",
                                                              "win_5", "win_6",  "win_7", "win_8",
                                                              "win_9", "win_10", "win_11"};
    static constexpr std::array<std::string_view, 2> WinsMagnet = {"win_1", "win_2"};
    static constexpr std::array<std::string_view, 1> Doors = {"door_1"};

    // Arena fighters.
    static constexpr std::string_view IdleSword = "idle_sword";
    static constexpr std::string_view Jump = "jump";
    static constexpr std::string_view RunSword = "run_sword";
    static constexpr std::string_view Lose = "lose";
    static constexpr std::array<std::string_view, 2> WinSword = {"win_sword_1", "win_sword_2"};
    static constexpr std::array<std::string_view, 3> PlayerAttack = {"attack1", "attack2",
                                                                     "attack3"};
    static constexpr std::array<std::string_view, 2> EnemyAttack = {"attack", "attack_2"};
    static constexpr std::array<std::string_view, 3> BossAttack = {"attack_1", "attack_2",
                                                                   "attack_3"};

    // Every name a level character's skeleton holds (each also with the "_magnet" suffix):
    // the single level names, the wins and the door poses, without repeats.
    static constexpr std::array<std::string_view, 20> LevelNames = {
        Idle,    Run,     JumpUp,  JumpDown, AirOn,    AirOff,  Push,
        Push2,   Wins[0], Wins[1], Wins[2],  Wins[3],  Wins[4], Wins[5],
        Wins[6], Wins[7], Wins[8], Wins[9],  Wins[10], Doors[0]};

    static constexpr std::string_view MagnetSuffix = "_magnet";
};

}  // namespace game
