// Finding a file by name in the current directory and then along PATH.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plv {

// Looks for `name` in the current directory, then in each directory of
// `path_env` (entries separated by ':', empty entries skipped), in order.
// In each directory the exact name wins; failing it, an entry whose name
// differs only in ASCII case is taken (the alphabetically first, when there
// are several). Only regular files, or links to them, count. Gives the
// absolute path of the first file found.
std::optional<std::string> find_on_path(std::string_view name, std::string_view path_env);

}  // namespace plv
