/*
 * Finds the folders a game reads its assets from, starting at the program's own file. A list file
 * beside the program takes precedence; only when there is none is the installed share folder
 * tried.
 */
#include "engine/host/AssetLocation.h"

#include <fstream>
#include <string>
#include <system_error>

namespace tw {

std::filesystem::path RunningExecutable(const std::filesystem::path& fallback) {
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // Reached when the link cannot be read, for example on a system without /proc. The fallback is
    // then resolved against the working folder.
    if (error || executable.empty()) return std::filesystem::absolute(fallback, error);
    return executable;
}

Result<std::vector<std::filesystem::path>> LocateAssetFolders(const std::filesystem::path& executable,
                                                              const std::string& name) {
    const std::filesystem::path programFolder = executable.parent_path();
    std::error_code error;

    // A build folder: the build names the checkout's folders, which never move with it.
    const std::filesystem::path marker = programFolder / kAssetFoldersFileName;
    // Once this file exists it decides the outcome: a bad or empty list is an error, and the
    // installed folder is not tried.
    if (std::filesystem::is_regular_file(marker, error)) {
        std::ifstream lines(marker);
        std::vector<std::filesystem::path> folders;
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            // A relative folder is the program's neighbour, never whatever the working folder holds.
            const std::filesystem::path folder = (programFolder / line).lexically_normal();
            if (!std::filesystem::is_directory(folder, error)) {
                return Error{marker.string() + " names " + line + ", which is not a folder; pass --assets DIR"};
            }
            folders.push_back(folder);
        }
        if (folders.empty()) return Error{marker.string() + " names no asset folder; pass --assets DIR"};
        return folders;
    }

    // An installed tree, wherever it was copied: <prefix>/bin/<program> and <prefix>/share/<name>.
    const std::filesystem::path installed = (programFolder / ".." / "share" / name).lexically_normal();
    if (std::filesystem::is_directory(installed, error)) return std::vector<std::filesystem::path>{installed};

    return Error{"no game assets found: neither " + marker.string() + " nor " + installed.string() +
                 " exists; pass --assets DIR"};
}

}  // namespace tw
