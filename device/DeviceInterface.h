// DeviceInterface: the game's view of the device (logging, links to the store and the maker's
// pages, the plugin's setup, the leaderboard hooks). Device_Android serves it with the native
// plugin, DeviceDummy without; DeviceCallManager picks one and is the only caller.
// Operations are listed in slot order; none reports an error.
#pragma once

#include <string>

namespace tumbrix {

class DeviceInterface {
public:
    virtual ~DeviceInterface() = default;

    virtual void PrintLog(const std::string& data) = 0;
    // Names the scene object that the plugin sends its named messages to.
    virtual void SendGameObjectName(const std::string& data) = 0;
    virtual void InitParamater(const std::string& data) = 0;
    virtual void InitSetup() = 0;
    // The store page of this game.
    virtual void OpenStoreReview() = 0;
    // The store page of the game with Android package id `linkAddress`.
    virtual void OpenOtherGameLink(const std::string& linkAddress) = 0;
    // The maker's developer page in the store.
    virtual void OpenAllOtherGameLinks() = 0;
    // The maker's social page.
    virtual void OpenFacebookLink() = 0;
    virtual void ShowGameCenter() = 0;
    virtual void UpdateGameCenter(int number, int score) = 0;
    // The game's store id.
    virtual std::string GetPackageName() = 0;
};

}  // namespace tumbrix
