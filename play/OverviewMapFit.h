// OverviewMapFit: sits on the parent of the overview map and scales it down for boards wider
// than tall, so that the thumbnail stays within its button and the enlarged map within the
// screen (the map itself sizes the board by its rows only). Relies on MapDisplay having drawn
// the board (the play driver's scene start does, before this start step); changes nothing else.
#pragma once

#include "platform/runtime/Component.h"

namespace tumbrix {

class MapDisplay;

class OverviewMapFit : public platform::Component {
public:
    MapDisplay* map = nullptr;  // set in the scene; a child of this object

    // Local scale min(1, rows / columns) of the board drawn, uniform in x and y.
    void Start() override;
};

}  // namespace tumbrix
