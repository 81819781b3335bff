#pragma once
#include <atomic>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/arquivos.hpp"
#include "engine/io/zip_pack.hpp"

namespace eng {

// The packaged files: one or more folders (a later one overrides an earlier
// one) with content packs mounted over them. A file in a pack replaces the
// packaged file of the same path; existence and listing see the merged view.
// Reads are safe from the loader threads; mount from the main thread.
class PackagedFiles final : public base::Fonte {
public:
    explicit PackagedFiles(std::vector<std::string> folders);

    // Mounts a zip archive the caller has already verified, over all that is
    // mounted so far. Mounts nothing and answers false when the archive cannot
    // be read or holds any unsafe entry.
    bool mount(const std::string& zip_path);
    size_t pack_count() const;
    // One more for every pack mounted.
    uint64_t geracao() const override { return generation_.load(std::memory_order_acquire); }

    bool existe(std::string_view path) const override;
    std::optional<std::string> ler(std::string_view path) const override;
    std::vector<std::string> listar(std::string_view dir) const override;

private:
    std::vector<base::PastaFonte> folders_;
    std::vector<std::unique_ptr<ZipPack>> packs_;
    mutable std::shared_mutex mutex_;
    std::atomic<uint64_t> generation_{0};
};

// The packaged folders of a development build: the source tree (i18n,
// assets) and the build's generated tree over it.
std::vector<std::string> packaged_folders();

}  // namespace eng
