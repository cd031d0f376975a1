// The UI gallery scene ("UIGallery"): every widget of the UI layer in every state -- the UI
// layer's own widget gallery, plus label sizes, texts in the three languages and a button that
// switches the current language -- over a plain background. The living reference of the UI
// layer and the subject of render tests. Reached by name only (tumbrix --scene UIGallery).
#pragma once

namespace platform {
class Runtime;
}

namespace tumbrix {

void BuildUIGallery(platform::Runtime& runtime);

}  // namespace tumbrix
