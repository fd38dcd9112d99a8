#pragma once
// The one optional argument of a by-name message or a sequence started by name:
// nothing, an int, an object or a sprite.
#include <memory>
#include <variant>

namespace rf {

class GameObject;
struct Sprite;

class MessageArg {
public:
    MessageArg() = default;
    MessageArg(int value) : value_(value) {}
    MessageArg(GameObject* object) : value_(object) {}
    MessageArg(std::shared_ptr<const Sprite> sprite) : value_(std::move(sprite)) {}

    bool empty() const { return std::holds_alternative<std::monostate>(value_); }
    /// The int argument, or `fallback` when the argument is something else.
    int as_int(int fallback = 0) const {
        auto* v = std::get_if<int>(&value_);
        return v ? *v : fallback;
    }
    /// The object argument, or null.
    GameObject* as_object() const {
        auto* v = std::get_if<GameObject*>(&value_);
        return v ? *v : nullptr;
    }
    /// The sprite argument, or null.
    std::shared_ptr<const Sprite> as_sprite() const {
        auto* v = std::get_if<std::shared_ptr<const Sprite>>(&value_);
        return v ? *v : nullptr;
    }

private:
    std::variant<std::monostate, int, GameObject*, std::shared_ptr<const Sprite>> value_;
};

}  // namespace rf
