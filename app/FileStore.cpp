#include "app/FileStore.h"

namespace tarvello {

std::string FileStore::pathIn(std::string_view directory, std::string_view name) const
{
    if (name.find('/') != std::string_view::npos)
        return std::string(name);
    if (name.empty() || directory.empty())
        return {};
    std::string path(directory);
    if (path.back() != '/')
        path += '/';
    return path += name;
}

} // namespace tarvello
