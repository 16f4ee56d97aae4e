#pragma once

#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Objects.h"

namespace game {

// The base of every scene-wide service: finds the one active object of type T in the loaded
// scenes on first use and hands it out afterwards. A cached object that has been destroyed
// (with its scene) counts as empty, so the next scene's object is found after a change. The
// lookup never creates a missing service.
template <typename T>
class Singleton : public engine::Behaviour {
public:
    [[nodiscard]] static T* Instance()
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (T* cached = instance_.Get())
            return cached;
        const std::vector<T*> found = engine::FindObjectsOfType<T>();
        if (found.size() > 1)
            engine::Log::Error("В сцене найдено несколько синглтонов.");
        if (found.empty()) {
            engine::Log::Error("В сцене не найдено синглтона" + engine::FullTypeName<T>());
            return nullptr;
        }
        instance_ = engine::Ref<T>(found.front());
        return found.front();
    }

private:
    static inline engine::Ref<T> instance_;
    static inline std::mutex lock_;
};

} // namespace game
