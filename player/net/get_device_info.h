#pragma once
// The device id: 32 lowercase hexadecimal digits made once per installation and kept in the save
// store under "UUID". It goes into every server token and into the counter-token check.
// The server knows the player by this id alone, so it is kept like every other document, with a
// backup: a copy that cannot be read, or holds an id that is empty or not 32 lowercase hexadecimal
// digits (such an id would give every affected installation one shared identity on the server),
// is set aside and the other copy read. Only when neither holds an id is one made anew.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json_members.h"

namespace Game {

class GetDeviceInfo {
public:
    struct UserUniqueID {
        std::string uuid;

        JSON_MEMBERS(UserUniqueID, uuid)
    };

    // One network interface as the platform lists it.
    struct NetworkInterface {
        std::string description;  // the interface name ("en0", "eth0")
        std::string address;      // the physical address as uppercase hex without separators
        bool loopback = false;
    };

    static constexpr std::string_view SaveKey = "UUID";

    // The device id, made and saved on first use.
    static const std::string& UUID();
    // Makes a new id, keeps it and saves it.
    static void GetAndSaveUserUniqueID();
    // A new id: Md5Sum of the platform's device identifier, the physical address, the device name
    // and 5 random characters (from the cryptographic random source).
    static std::string GetUuid();
    static std::string GetMacAddress();
    // The address of the first interface called "en0" or with an address; loopback is skipped
    // (its all-zero address says nothing of the device).
    static std::string PickMacAddress(const std::vector<NetworkInterface>& interfaces);
    static std::string Md5Sum(std::string_view text);
    static void SaveUuid();

private:
    static void RegisterReset();

    static inline std::string uuid;
    static inline std::optional<UserUniqueID> _userUniqueID;
};

}  // namespace Game
