// Base of the game's process-wide services: one object per type, made on first use and
// kept for the whole run. The first use is safe from any thread: the object is a function-local
// static, which the language creates once, with every other caller waiting for it.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace game {

template <typename T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    // Creates the object on first use. A constructor that throws leaves it unmade, so the next
    // call tries again.
    static T& Instance() {
        static const std::unique_ptr<T> instance(new T());
        return *instance;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

    // What the service's Init has made. Reading it before Init is a programming error:
    // std::logic_error "<what> used before Init".
    template <typename U>
    static U& MadeByInit(const std::unique_ptr<U>& made, const char* what) {
        if (!made) throw std::logic_error(std::string(what) + " used before Init");
        return *made;
    }

private:
    friend std::default_delete<T>;
};

}  // namespace game
