// A named pipe where the cockpit expects one of its files. Should the module still be waiting on it
// after a while, the feeder opens the other end, writes `bytes` and closes it, so that the test goes
// on and fails on what it reads instead of hanging; `fed()` tells whether that was needed. (A
// module that looks at the pipe and leaves it has it open for a moment only, long before.)
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace kestova::test {

class PipeInPlace {
public:
    PipeInPlace(const std::filesystem::path& path, std::string bytes) : bytes_(std::move(bytes)) {
        std::filesystem::remove(path);
        ::mkfifo(path.c_str(), 0644);
        feeder_ = std::thread([this, p = path.string()] {
            {
                std::unique_lock lock(mutex_);
                if (done_changed_.wait_for(lock, std::chrono::seconds(2), [this] { return done_.load(); })) return;
            }
            const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!done_ && std::chrono::steady_clock::now() < give_up) {
                // Succeeds only while a reader has the pipe open, that is while the module waits.
                int fd = ::open(p.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    fed_ = ::write(fd, bytes_.data(), bytes_.size()) >= 0;
                    ::close(fd);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~PipeInPlace() { finish(); }
    // Call when the module has done with the file.
    bool fed() {
        finish();
        return fed_;
    }

private:
    void finish() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        done_changed_.notify_all();
        if (feeder_.joinable()) feeder_.join();
    }
    std::string bytes_;
    std::atomic<bool> done_{false}, fed_{false};
    std::mutex mutex_;
    std::condition_variable done_changed_;
    std::thread feeder_;
};

}  // namespace kestova::test
