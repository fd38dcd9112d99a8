#pragma once
// Named bool parameters of a character's animation state machine, and the blend weight of
// each: it eases toward 1 while its parameter is raised and back to 0 after, in the update
// phase, by game time. The renderer poses a character from the weights.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace rf {

class Animator : public Component {
public:
    /// How fast a weight follows its parameter: the gap shrinks by e every 1/blend_rate s.
    float blend_rate = 9;

    void update() override {
        const float k = 1 - std::exp(-std::max(engine_dt(), 0.f) * blend_rate);
        for (auto& [name, on] : params_) weights_[name] += ((on ? 1.f : 0.f) - weights_[name]) * k;
    }
    /// 0 (never raised, or long let go) .. 1 (raised for a while).
    float weight(const std::string& name) const {
        auto it = weights_.find(name);
        return it == weights_.end() ? 0.f : it->second;
    }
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
    float engine_dt() const;
    std::map<std::string, bool> params_;
    std::map<std::string, float> weights_;
};

}  // namespace rf
