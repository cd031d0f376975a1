// GUI_Manager: first cut; bodies follow.
#include "play/GUI_Manager.h"

namespace tumbrix {

void GUI_Manager::setCountLabel(int) {}
void GUI_Manager::CreateMap(const MapData&) {}
void GUI_Manager::UpdateCubePosition(CubePosition) {}
void GUI_Manager::GameCompleted() {}
void GUI_Manager::PlaySolutionCompleted() {}
void GUI_Manager::GamePause(bool) {}
void GUI_Manager::OnClickRestartButton() {}
void GUI_Manager::OnClickRestartYesButton() {}
void GUI_Manager::OnClickRestartNoButton() {}
void GUI_Manager::OnClickOptionButton() {}
void GUI_Manager::OnClickOptionReturnButton() {}
void GUI_Manager::OnClickOptionMainButton() {}
void GUI_Manager::OnClickOptionSolutionButton() {}
void GUI_Manager::OnClickPlaySolutionCompletedConfirmed() {}
void GUI_Manager::OnClickShowmap() {}
void GUI_Manager::OnClickHidemap() {}
void GUI_Manager::OnClickHomeButton() {}
void GUI_Manager::NextLevel() {}
void GUI_Manager::Start() {}

}  // namespace tumbrix
