// The widget gallery: one scene that shows every UI widget in every state -- labels (plain,
// localized, each alignment), sprites (simple, sliced, tinted), an enabled and a disabled
// button, a panel whose alpha dims its children, a pulsing tween, and an anchor at each side
// and corner. The living reference of the UI layer; builds objects only, draws nothing.
#pragma once

namespace platform {

class Runtime;
class SceneObject;

// Builds the gallery under a new root object named "Widget Gallery" (a UIRoot) and returns it.
// The pieces are children named by kind and state: "Label Left", "Label Localized",
// "Sprite Sliced", "Button Enabled", "Button Disabled", "Panel Dimmed", "Tween Pulse",
// "Anchor TopLeft" and so on (see the source for the full list).
SceneObject* BuildWidgetGallery(Runtime& runtime);

}  // namespace platform
