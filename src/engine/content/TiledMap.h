#pragma once
// A level map made in the Tiled editor and saved as JSON (.tmj; Tiled 1.8 or later), read into
// plain records in world units.
//
// What is read:
//   - object layers and group layers, nested to any depth (up to 32 levels): their names,
//     visibility, offsets and custom properties. A group's offset adds to its children's, and a
//     hidden group hides everything in it.
//   - objects: rectangles, ellipses, points, polygons and polylines, with id, name, type, size,
//     rotation, visibility and custom properties. The type is Tiled's "type" (1.8, 1.10 and
//     later) or "class" (1.9).
//   - map properties; "pixelsPerUnit" (int or float > 0, default 32) sets the scale.
// What is left out, with a warning naming the file and the layer or object:
//   - tile layers (also the chunks of infinite maps) and image layers: levels are built from
//     objects only;
//   - text objects and tile objects (objects with a "gid") without a type: they are editor
//     decorations. One of them with a type is an error, because it was meant to be part of the
//     level.
// What is refused (an error naming the file): text that is not JSON, a file that is not a
// map, a map that is not orthogonal, objects made from templates (detach them in Tiled
// first), a missing or duplicate object id, malformed fields and properties, polygons with
// fewer than 3 points and polylines with fewer than 2.
//
// Coordinates. Tiled works in pixels with y pointing down; the game in world units with y
// pointing up. The loader converts once, here, and nothing after it sees pixels:
//   world = (x_px / pixelsPerUnit, -y_px / pixelsPerUnit)
// so the map's top-left corner is the world origin and the level lies below the x axis. Layer
// offsets are added before the conversion. Tiled's rotation is clockwise degrees on screen
// about the object's x/y (a rectangle's top-left corner); the engine's is counter-clockwise,
// so rotation = -tiledRotation, about the same point (`position`).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/content/PropertySet.h"

namespace engine {

class MapReport;

enum class TiledShape { Rectangle, Ellipse, Point, Polygon, Polyline };
std::string_view TiledShapeName(TiledShape shape);  // "rectangle", "ellipse", ...

struct TiledObject {
    int id = 0;
    std::string name;
    std::string type;  // the prefab it names; empty for a plain marker
    TiledShape shape = TiledShape::Rectangle;
    // World position of Tiled's x/y: the point the object rotates about (a rectangle's or an
    // ellipse's top-left corner before rotation, a point, a polygon's origin).
    glm::vec2 position{0.0f, 0.0f};
    float rotation = 0.0f;       // world degrees, counter-clockwise
    glm::vec2 size{0.0f, 0.0f};  // width, height in world units (rectangles, ellipses)
    // The outline relative to `position`, before rotation, in world units (y up): a
    // rectangle's four corners (top-left, top-right, bottom-right, bottom-left), a polygon's or
    // polyline's vertices. Empty for points and ellipses.
    std::vector<glm::vec2> points;
    bool visible = true;  // its own flag and that of every layer around it
    int layer = -1;       // index into TiledMap::layers
    PropertySet properties;

    // A point given relative to `position` before rotation, in world coordinates.
    glm::vec2 ToWorld(glm::vec2 local) const;
    // `points` in world coordinates.
    std::vector<glm::vec2> WorldPoints() const;
    // Where a prefab's object stands: the centre of a rectangle or ellipse, else `position`.
    glm::vec2 Anchor() const;
    // The anchor relative to `position`, before rotation.
    glm::vec2 LocalAnchor() const;
    // Area in square world units (rectangle, ellipse, polygon; 0 for the others).
    float Area() const;
    // "object 12 'door'" (without the name when it has none), for messages.
    std::string Label() const;
};

struct TiledLayer {
    int id = 0;
    std::string name;
    bool group = false;            // a group layer, else an object layer
    int parent = -1;               // index of the enclosing group, -1 at the top
    glm::vec2 offset{0.0f, 0.0f};  // world units, the groups' offsets included
    bool visible = true;           // its own flag and every enclosing group's
    PropertySet properties;
    // "layer 'Ground'" with the enclosing groups: "layer 'Level/Ground'".
    std::string path;
};

struct TiledMap {
    static constexpr float kDefaultPixelsPerUnit = 32.0f;

    std::string source;  // the file name used in messages
    int width = 0;       // in tiles
    int height = 0;
    int tileWidth = 0;  // in pixels
    int tileHeight = 0;
    bool infinite = false;
    float pixelsPerUnit = kDefaultPixelsPerUnit;
    PropertySet properties;
    std::vector<TiledLayer> layers;    // object and group layers, in file order (depth first)
    std::vector<TiledObject> objects;  // every object of every object layer, in file order

    const TiledObject* FindObject(int id) const;

    // Reads a map from its JSON text; `source` names it in messages. Problems go to the
    // report. nullopt when the text is no usable map at all (not JSON, not a map, not
    // orthogonal); otherwise the map as far as it could be read; check report.ok() before
    // using it for a level.
    static std::optional<TiledMap> Parse(std::string_view json, std::string source,
                                         MapReport& report);
    // Reads the file; `source` defaults to the path.
    static std::optional<TiledMap> Load(const std::filesystem::path& file, MapReport& report,
                                        std::string source = {});
};

}  // namespace engine
