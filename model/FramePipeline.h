// Ordered work on worker threads: items are produced in order on the calling
// thread (reading a file), transformed on workers (compressing, inflating)
// and delivered in order on the calling thread (writing a file, handing a
// frame over). At most `window` items are between production and delivery,
// which bounds the memory in flight.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace model::detail {

inline int WorkerThreads(int requested) {
    if (requested > 0) return requested;
    unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int>(std::min(cores, 8u));
}

// produce(i, in) -> false stops production (items already produced are still
// delivered); deliver(i, out) -> false stops everything.
template <class In, class Out>
void RunOrdered(int count, int threads, const std::function<bool(int, In&)>& produce,
                const std::function<Out(In&&)>& work, const std::function<bool(int, Out&&)>& deliver) {
    if (threads <= 1 || count <= 1) {
        for (int i = 0; i < count; ++i) {
            In in{};
            if (!produce(i, in)) return;
            if (!deliver(i, work(std::move(in)))) return;
        }
        return;
    }
    const int window = threads * 2;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::pair<int, In>> queue;
    std::map<int, Out> done;
    bool producing = true;
    bool stop = false;

    std::vector<std::thread> workers;
    // Stops and joins the workers however this function is left (a sink or
    // the writer may throw).
    struct Joiner {
        std::vector<std::thread>& workers;
        std::mutex& mutex;
        std::condition_variable& changed;
        bool& stop;
        ~Joiner() {
            {
                std::lock_guard lock(mutex);
                stop = true;
            }
            changed.notify_all();
            for (auto& w : workers)
                if (w.joinable()) w.join();
        }
    } joiner{workers, mutex, changed, stop};
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (;;) {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return stop || !queue.empty() || !producing; });
                if (stop || queue.empty()) return;
                auto job = std::move(queue.front());
                queue.pop_front();
                lock.unlock();
                Out out = work(std::move(job.second));
                lock.lock();
                done.emplace(job.first, std::move(out));
                changed.notify_all();
            }
        });
    }

    int produced = 0, delivered = 0;
    bool ok = true;
    // Delivers the next item once it is ready; false when told to stop.
    auto deliverNext = [&]() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return done.count(delivered) != 0; });
        Out out = std::move(done.at(delivered));
        done.erase(delivered);
        lock.unlock();
        return deliver(delivered++, std::move(out));
    };
    for (int i = 0; i < count && ok; ++i) {
        while (ok && produced - delivered >= window) ok = deliverNext();
        if (!ok) break;
        In in{};
        if (!produce(i, in)) break;
        {
            std::lock_guard lock(mutex);
            queue.emplace_back(i, std::move(in));
            ++produced;
        }
        changed.notify_one();
    }
    {
        std::lock_guard lock(mutex);
        producing = false;
    }
    changed.notify_all();
    while (ok && delivered < produced) ok = deliverNext();
}

}  // namespace model::detail
