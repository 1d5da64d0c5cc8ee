// The state of an operation a service finishes later: done, then either a result or a
// non-zero error code. Polled by the game's routines once a frame.
#pragma once

#include <optional>
#include <utility>

namespace sdk {

template <typename T>
class AsyncOperation {
public:
    bool IsDone() const { return done; }
    int ErrorCode() const { return errorCode; }  // 0 means no error
    const std::optional<T>& Result() const { return result; }

    // Finishing twice keeps the first outcome.
    void Complete(T value) {
        if (done) return;
        result = std::move(value);
        done = true;
    }
    void Fail(int code) {
        if (done) return;
        errorCode = code;
        done = true;
    }

private:
    bool done = false;
    int errorCode = 0;
    std::optional<T> result;
};

}  // namespace sdk
