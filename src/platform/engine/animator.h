#pragma once
// Named bool parameters of a character's animation state machine; the renderer turns the
// raised ones into poses.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace rf {

class Animator : public Component {
public:
    void set_bool(const std::string& name, bool value) { params_[name] = value; }
    bool get_bool(const std::string& name) const {
        auto it = params_.find(name);
        return it != params_.end() && it->second;
    }
    /// Names of the parameters that are true, sorted.
    std::vector<std::string> raised() const {
        std::vector<std::string> out;
        for (auto& [name, on] : params_)
            if (on) out.push_back(name);
        return out;
    }

private:
    std::map<std::string, bool> params_;
};

}  // namespace rf
