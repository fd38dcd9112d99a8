#pragma once
// The ad dispatcher's object "ads" of the main menu scene, with its wait pop-up and the
// player's video notices. Its first copy stays for the whole run; later copies remove themselves.
namespace rf {
class Engine;
class GameObject;
}  // namespace rf

namespace rf {

/// Creates "ads" with its settings from the build (identifiers, test mode) and its children.
GameObject& build_ads_object(Engine& engine);

}  // namespace rf
