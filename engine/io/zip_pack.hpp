#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A zip archive read in place: entries are inflated on demand, never
// extracted to disk. Opening checks every entry name (relative, no "..", no
// backslash, no empty part) and that every entry can be read (no encryption,
// a supported compression); one bad entry refuses the whole archive. Reads
// are safe from any thread.
class ZipPack {
public:
    // Nothing when the file is not a readable zip archive or holds a bad
    // entry; `why` then says which.
    static std::unique_ptr<ZipPack> open(const std::string& path, std::string* why = nullptr);
    ~ZipPack();
    ZipPack(const ZipPack&) = delete;
    ZipPack& operator=(const ZipPack&) = delete;

    const std::string& path() const { return path_; }
    size_t file_count() const { return files_.size(); }
    bool contains(std::string_view name) const { return files_.find(name) != files_.end(); }
    std::optional<std::string> read(std::string_view name) const;  // nothing when absent or corrupt
    // Appends the names of the files directly inside `dir` ("" for the top).
    void list(std::string_view dir, std::vector<std::string>& out) const;

private:
    ZipPack() = default;

    std::string path_;
    void* zip_ = nullptr;                                 // zip_t*
    std::map<std::string, uint64_t, std::less<>> files_;  // name -> entry index
    mutable std::mutex mutex_;                            // one archive handle is not shared by threads
};

}  // namespace eng
