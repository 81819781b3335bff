#pragma once
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/gfx/model.hpp"

namespace base {
class Fonte;
}

namespace eng {

// Reads models on a loader thread of its own, one at a time in the order
// asked, and hands them to the main thread when it collects them. A path
// is pending from its request until it is collected:
//
//   loader.request("assets/models/duelo/torre.glb");   // at start
//   ...
//   auto torre = loader.collect("assets/models/duelo/torre.glb");  // waits if still reading
//
// Collecting a request that has not started reads it at once on the
// caller's thread instead of waiting behind the others. The destructor
// finishes the read in progress and drops the rest, so no read outlives it.
class ModelLoader {
public:
    explicit ModelLoader(const base::Fonte& files);
    ~ModelLoader();
    ModelLoader(const ModelLoader&) = delete;
    ModelLoader& operator=(const ModelLoader&) = delete;

    // Starts a read; false for an unsafe path. A pending path is not read twice.
    bool request(std::string_view path);
    bool is_pending(std::string_view path) const;
    bool is_ready(std::string_view path) const;  // read, waiting to be collected
    size_t pending() const;

    // The model of a pending path, waiting for it; nullptr when it could not
    // be read or was never requested. The path stops being pending.
    std::shared_ptr<const Model> collect(std::string_view path);
    // Blocks until a pending path has been read, without collecting it.
    void wait(std::string_view path);
    // Waits for every pending path and collects them all.
    std::vector<std::pair<std::string, std::shared_ptr<const Model>>> collect_all();

private:
    enum class State : uint8_t { Queued, Reading, Done };
    struct Job {
        State state = State::Queued;
        std::shared_ptr<const Model> model;
    };
    void run();

    const base::Fonte& files_;
    mutable std::mutex mutex_;
    std::condition_variable work_, done_;
    std::map<std::string, Job, std::less<>> jobs_;
    std::deque<std::string> queue_;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once the rest exists
};

}  // namespace eng
