/*
 * Presents folders and mounted zip packs as one file tree, searched from the latest layer down.
 * Lookups share a reader lock, while mounting takes it exclusively for the moment a pack is added.
 * Packs are only ever added, and the generation counter tells callers that the merged view has
 * changed.
 */
#include "engine/io/packaged_files.hpp"

#include <algorithm>
#include <mutex>

#include "base/log.hpp"

namespace eng {

PackagedFiles::PackagedFiles(std::vector<std::string> folders) {
    for (auto& f : folders) folders_.emplace_back(std::move(f));
}

bool PackagedFiles::mount(const std::string& zip_path) {
    std::string why;
    // The archive is opened before the lock is taken, so readers are not held up by it, and a
    // refused one leaves the tree untouched.
    auto pack = ZipPack::open(zip_path, &why);
    if (!pack) {
        base::aviso("pacote", "recusado " + zip_path + ": " + why);
        return false;
    }
    std::unique_lock lock(mutex_);
    packs_.push_back(std::move(pack));
    // Raised after the pack is in the list and while the lock is still held, so whoever sees the
    // new number and then reads finds the pack.
    generation_.fetch_add(1, std::memory_order_release);
    return true;
}

size_t PackagedFiles::pack_count() const {
    std::shared_lock lock(mutex_);
    return packs_.size();
}

bool PackagedFiles::existe(std::string_view path) const {
    if (!base::caminho_seguro(path)) return false;
    std::shared_lock lock(mutex_);
    for (auto& p : packs_)
        if (p->contains(path)) return true;
    for (auto& f : folders_)
        if (f.existe(path)) return true;
    return false;
}

std::optional<std::string> PackagedFiles::ler(std::string_view path) const {
    if (!base::caminho_seguro(path)) return std::nullopt;
    std::shared_lock lock(mutex_);
    // Counts down from the newest pack; the test comes before the decrement, so an empty list is
    // skipped without underflow.
    for (size_t i = packs_.size(); i-- > 0;) {
        if (!packs_[i]->contains(path)) continue;
        // A damaged entry falls through to the layer below, so ler() can still come back empty for
        // a path that existe() reports.
        if (auto data = packs_[i]->read(path)) return data;
        base::aviso("pacote", "entrada danificada, usando a de baixo: " + std::string(path));
    }
    for (size_t i = folders_.size(); i-- > 0;)
        if (auto data = folders_[i].ler(path)) return data;
    return std::nullopt;
}

std::vector<std::string> PackagedFiles::listar(std::string_view dir) const {
    if (!dir.empty() && !base::caminho_seguro(dir)) return {};
    std::vector<std::string> names;
    std::shared_lock lock(mutex_);
    for (auto& f : folders_) {
        auto found = f.listar(dir);
        names.insert(names.end(), found.begin(), found.end());
    }
    for (auto& p : packs_) p->list(dir, names);
    // unique() removes only neighbouring duplicates, so a name found in several layers needs the
    // sort first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::vector<std::string> packaged_folders() {
    // The order matters: the second folder overrides the first.
    return {DUELO_RAIZ_FONTE, DUELO_RAIZ_GERADO};
}

}  // namespace eng
