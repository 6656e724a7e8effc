#pragma once
// RecordingBusy and RepeatingBusy: a second recording or run is refused while one is in
// progress, and so is a recording during a run or a run during a recording (a recording inside
// a run would capture the run's own input).

#include <mutex>
#include <utility>

class EngineBusy {
public:
    enum class Activity { Recording, Repeating };

    // Clears its flag when it goes out of scope.
    class Scope {
    public:
        Scope() = default;
        Scope(EngineBusy* owner, Activity activity) : owner_(owner), activity_(activity) {}
        Scope(Scope&& other) noexcept : owner_(std::exchange(other.owner_, nullptr)), activity_(other.activity_) {}
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { End(); }
        explicit operator bool() const { return owner_ != nullptr; }
        void End() {
            if (owner_) {
                std::exchange(owner_, nullptr)->Clear(activity_);
            }
        }

    private:
        EngineBusy* owner_ = nullptr;
        Activity activity_ = Activity::Recording;
    };

    // An empty scope when either activity is already under way.
    Scope Begin(Activity activity) {
        std::lock_guard lock(lock_);
        if (recording_ || repeating_) {
            return {};
        }
        (activity == Activity::Recording ? recording_ : repeating_) = true;
        return {this, activity};
    }

    bool RecordingBusy() const { return recording_; }
    bool RepeatingBusy() const { return repeating_; }

private:
    void Clear(Activity activity) {
        std::lock_guard lock(lock_);
        (activity == Activity::Recording ? recording_ : repeating_) = false;
    }

    std::mutex lock_;
    bool recording_ = false;
    bool repeating_ = false;
};
