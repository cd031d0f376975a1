// DeviceDummy: the device where no native plugin exists (the desktop). Log lines go to the
// engine's debug log and the social page opens in the browser; the store operations and the
// leaderboard hooks do nothing. Relies on the engine log and system facts only.
#pragma once

#include <string>

#include "device/DeviceInterface.h"

namespace tumbrix {

class DeviceDummy final : public DeviceInterface {
public:
    // The object the plugin would address its messages to; kept for inspection only.
    std::string parentName;

    void PrintLog(const std::string& data) override;
    void SendGameObjectName(const std::string& data) override;
    void InitParamater(const std::string& data) override;
    void InitSetup() override;
    void OpenStoreReview() override;
    void OpenOtherGameLink(const std::string& linkAddress) override;
    void OpenAllOtherGameLinks() override;
    void OpenFacebookLink() override;
    void ShowGameCenter() override;
    void UpdateGameCenter(int number, int score) override;
    std::string GetPackageName() override;
};

}  // namespace tumbrix
