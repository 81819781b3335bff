/*
 * Serves files out of a zip archive through an index built once. Opening walks the whole archive,
 * refuses it at the first entry that fails a check, and maps each file name to its entry number;
 * folder entries are checked but not kept. Reads look the name up in that map and inflate the
 * entry through the single shared handle, so they take turns under a lock. The map does not change
 * after opening, so lookups and listings need no lock.
 */
#include "engine/io/zip_pack.hpp"

#include <zip.h>

#include "base/arquivos.hpp"

namespace eng {

namespace {

bool say(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

// A folder entry ends with "/"; what comes before must be a safe path too.
bool entry_name_ok(std::string_view name, bool& folder) {
    folder = !name.empty() && name.back() == '/';
    if (folder) name.remove_suffix(1);
    return base::caminho_seguro(name);
}

}  // namespace

std::unique_ptr<ZipPack> ZipPack::open(const std::string& path, std::string* why) {
    int error = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        say(why, std::string("não abriu como zip: ") + zip_error_strerror(&e));
        zip_error_fini(&e);
        return nullptr;
    }
    std::unique_ptr<ZipPack> pack(new ZipPack());
    pack->path_ = path;
    // From here the pack owns the handle, so each early return below also discards the archive.
    pack->zip_ = z;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            say(why, "entrada ilegível no índice " + std::to_string(i));
            return nullptr;
        }
        bool folder = false;
        if (!entry_name_ok(st.name, folder)) {
            say(why, std::string("nome de entrada recusado: ") + st.name);
            return nullptr;
        }
        if (folder) continue;
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
            say(why, std::string("entrada cifrada: ") + st.name);
            return nullptr;
        }
        if ((st.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(st.comp_method, 0)) {
            say(why, std::string("compressão não suportada: ") + st.name);
            return nullptr;
        }
        // emplace keeps the first entry when a name occurs twice.
        pack->files_.emplace(st.name, static_cast<uint64_t>(i));
    }
    return pack;
}

ZipPack::~ZipPack() {
    // Discarding frees the handle without writing anything back to the file.
    if (zip_) zip_discard(static_cast<zip_t*>(zip_));
}

std::optional<std::string> ZipPack::read(std::string_view name) const {
    auto it = files_.find(name);
    if (it == files_.end()) return std::nullopt;
    std::lock_guard lock(mutex_);
    auto* z = static_cast<zip_t*>(zip_);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, it->second, 0, &st) != 0) return std::nullopt;
    zip_file_t* f = zip_fopen_index(z, it->second, 0);
    if (!f) return std::nullopt;
    std::string data;
    char buffer[64 * 1024];
    bool ok = true;
    for (;;) {
        zip_int64_t got = zip_fread(f, buffer, sizeof buffer);
        if (got < 0) {
            ok = false;  // a damaged entry or a wrong checksum
            break;
        }
        if (got == 0) break;
        data.append(buffer, static_cast<size_t>(got));
    }
    zip_fclose(f);
    // The length is compared too, so an entry that ends early without a read error is still
    // refused.
    if (!ok || ((st.valid & ZIP_STAT_SIZE) && data.size() != st.size)) return std::nullopt;
    return data;
}

void ZipPack::list(std::string_view dir, std::vector<std::string>& out) const {
    std::string prefix(dir);
    if (!prefix.empty()) prefix += '/';
    // The map is sorted, so names sharing a prefix are neighbours. With "a/b.txt", "a/c/d.txt" and
    // "ab.txt", listing "a" starts at "a/", gives "b.txt", skips "c/d.txt" because a slash
    // remains, and stops at "ab.txt".
    for (auto it = files_.lower_bound(prefix); it != files_.end(); ++it) {
        std::string_view name = it->first;
        if (!name.starts_with(prefix)) break;
        name.remove_prefix(prefix.size());
        if (name.find('/') == std::string_view::npos) out.emplace_back(name);
    }
}

}  // namespace eng
