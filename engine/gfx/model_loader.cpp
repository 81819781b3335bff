/*
 * Reads models on a background thread, with one mutex guarding the job table, the queue and the
 * stop flag. A path enters as Queued, turns Reading when the loader thread or a waiting caller
 * claims it, and becomes Done once its result is stored; collecting it removes the entry. Files
 * are read with the mutex released, so requests and queries do not stall behind a read. One
 * condition variable wakes the loader thread for work or shutdown, the other wakes callers waiting
 * for a result.
 */
#include "engine/gfx/model_loader.hpp"

#include <algorithm>

#include "base/arquivos.hpp"
#include "base/log.hpp"
#include "engine/os/threads.hpp"

namespace eng {

namespace {
// A failed read is logged here and returned as null. The job still ends as Done, so waiters wake
// up and collect gives them nullptr.
std::shared_ptr<const Model> read(const base::Fonte& files, const std::string& path) {
    std::string error;
    auto model = Model::load(files, path, &error);
    if (!model) base::aviso("gfx", "model " + path + ": " + error);
    return model;
}
}  // namespace

ModelLoader::ModelLoader(const base::Fonte& files) : files_(files), thread_([this] { run(); }) {}

ModelLoader::~ModelLoader() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, or the loader thread could test its wait condition just before the
        // change and miss the notification.
        stopping_ = true;
        queue_.clear();
    }
    work_.notify_all();
    if (thread_.joinable()) thread_.join();
}

bool ModelLoader::request(std::string_view path) {
    if (!base::caminho_seguro(path)) return false;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return false;
        // This also covers a model that is read but not yet collected: asking again returns true
        // and starts nothing.
        if (jobs_.count(path)) return true;
        jobs_.emplace(std::string(path), Job{});
        queue_.emplace_back(path);
    }
    work_.notify_one();
    return true;
}

bool ModelLoader::is_pending(std::string_view path) const {
    std::lock_guard lock(mutex_);
    return jobs_.find(path) != jobs_.end();
}

bool ModelLoader::is_ready(std::string_view path) const {
    std::lock_guard lock(mutex_);
    auto it = jobs_.find(path);
    return it != jobs_.end() && it->second.state == State::Done;
}

size_t ModelLoader::pending() const {
    std::lock_guard lock(mutex_);
    return jobs_.size();
}

void ModelLoader::wait(std::string_view path) {
    std::unique_lock lock(mutex_);
    auto it = jobs_.find(path);
    if (it == jobs_.end()) return;
    if (it->second.state == State::Queued) {
        // Not started: read it here rather than wait behind the queue.
        it->second.state = State::Reading;
        // Together with the Reading state, this keeps the loader thread from starting the same
        // read.
        std::erase(queue_, it->first);
        const std::string key = it->first;
        lock.unlock();
        auto model = read(files_, key);
        lock.lock();
        it = jobs_.find(key);
        it->second.model = std::move(model);
        it->second.state = State::Done;
        done_.notify_all();
        return;
    }
    const std::string key = it->first;
    // A missing entry ends the wait too, since another caller may have collected the path
    // meanwhile.
    done_.wait(lock, [&] {
        auto j = jobs_.find(key);
        return j == jobs_.end() || j->second.state == State::Done;
    });
}

std::shared_ptr<const Model> ModelLoader::collect(std::string_view path) {
    // Must finish before the lock below is taken: wait locks the same non-recursive mutex.
    wait(path);
    std::lock_guard lock(mutex_);
    auto it = jobs_.find(path);
    if (it == jobs_.end()) return nullptr;
    auto model = std::move(it->second.model);
    jobs_.erase(it);
    return model;
}

std::vector<std::pair<std::string, std::shared_ptr<const Model>>> ModelLoader::collect_all() {
    std::vector<std::string> paths;
    {
        std::lock_guard lock(mutex_);
        // Only the paths are copied here because collect takes the lock itself. They come out in
        // the map's sorted order, not in the order requested.
        for (const auto& [path, job] : jobs_) paths.push_back(path);
    }
    std::vector<std::pair<std::string, std::shared_ptr<const Model>>> out;
    for (const std::string& p : paths) out.emplace_back(p, collect(p));
    return out;
}

void ModelLoader::run() {
    lower_thread_priority();  // the frame comes first
    std::unique_lock lock(mutex_);
    while (true) {
        work_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        const std::string path = queue_.front();
        queue_.pop_front();
        auto it = jobs_.find(path);
        if (it == jobs_.end() || it->second.state != State::Queued) continue;
        it->second.state = State::Reading;
        lock.unlock();
        auto model = read(files_, path);
        lock.lock();
        it = jobs_.find(path);
        if (it != jobs_.end()) {
            it->second.model = std::move(model);
            it->second.state = State::Done;
        }
        done_.notify_all();
    }
}

}  // namespace eng
