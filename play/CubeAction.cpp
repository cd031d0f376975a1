// CubeAction: first cut; bodies follow.
#include "play/CubeAction.h"

namespace tumbrix {

void CubeAction::Awake() {}
void CubeAction::Initial() {}
void CubeAction::Demo() {}
void CubeAction::CreateInitialCube() {}
void CubeAction::CreateFinalPositionImage() {}
void CubeAction::CreateSelectionImage() {}
bool CubeAction::VirtualRoll(int) { return false; }
void CubeAction::DrawSelectionImage(bool) {}
void CubeAction::Roll(int) {}
platform::Routine CubeAction::ActionRotation(glm::vec3, glm::vec3) { co_return; }
void CubeAction::PlaySound() {}
void CubeAction::Home() {}
platform::Routine CubeAction::AutoRotate() { co_return; }
int CubeAction::DrawnLength() const { return map != nullptr && map->cubeSize == 3 ? 3 : 2; }

}  // namespace tumbrix
