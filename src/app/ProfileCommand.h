#pragma once
// `frostfire profile ...`: looks at and edits the saved player profile.
//
//   profile show                     every key, its type and value, sorted by key
//   profile get KEY                  the value of KEY (strings printed as they are)
//   profile set KEY VALUE [--int|--float|--string]
//                                    without a type flag, an existing key keeps its type and
//                                    a new key's type is read from the text: an integer, else a
//                                    number, else a string. Use `--` before a VALUE that
//                                    starts with "--".
//   profile reset                    deletes every key
//   profile help                     this text
//
// `args` are the words after "profile". Output goes to `out`, messages to `err`.
// Exit codes: 0 done, 1 KEY not found (get), 2 usage error or a VALUE that does not fit the
// type, 3 the change could not be saved (one line on `err` names the file and the reason; the
// file keeps what it held). A read-only profile is shown as saved.
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/store/PrefStore.h"

namespace app {

int RunProfileCommand(engine::PrefStore& store, const std::vector<std::string>& args,
                      std::ostream& out, std::ostream& err);

}  // namespace app
