#pragma once
// Shows the frame-rate overlay's backdrop only while the counter has text, so a hidden
// overlay neither darkens its corner nor catches presses there.
#include "platform/engine/component.h"

namespace rf {
class GameObject;
class Text;
}  // namespace rf

class OverlayBackdrop : public rf::Component {
public:
    rf::Text* text = nullptr;
    rf::GameObject* backdrop = nullptr;

    void late_update() override;
};
