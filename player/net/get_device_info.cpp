#include "player/net/get_device_info.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cstdio>

#include "engine/core/reset.h"
#include "engine/crypto/crypto.h"
#include "engine/io/file.h"
#include "framework/data_store.h"
#include "framework/encrypt_tool.h"
#include "server/protocol/request_auth.h"

namespace Game {
namespace {

// The platform's unique device identifier (the machine id; empty when the system has none).
std::string DeviceUniqueIdentifier() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        if (auto text = engine::file::ReadAll(path)) {
            std::string id = *text;
            while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
            if (!id.empty()) return id;
        }
    }
    return {};
}

std::string DeviceName() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

std::vector<GetDeviceInfo::NetworkInterface> NetworkInterfaces() {
    std::vector<GetDeviceInfo::NetworkInterface> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        if (!it->ifa_addr || it->ifa_addr->sa_family != AF_PACKET) continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(it->ifa_addr);
        GetDeviceInfo::NetworkInterface entry;
        entry.description = it->ifa_name ? it->ifa_name : "";
        entry.loopback = (it->ifa_flags & IFF_LOOPBACK) != 0;
        for (int i = 0; i < link->sll_halen && i < 8; ++i) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", link->sll_addr[i]);
            entry.address += hex;
        }
        out.push_back(std::move(entry));
    }
    freeifaddrs(list);
    return out;
}

}  // namespace

void GetDeviceInfo::RegisterReset() {
    engine::Resets::Register(&uuid, [] {
        uuid.clear();
        _userUniqueID.reset();
    });
}

const std::string& GetDeviceInfo::UUID() {
    if (uuid.empty()) {
        RegisterReset();
        // The server knows the player by this id alone: a copy that reads but holds no id is as
        // damaged as one that does not read, and the backup is tried before a new id is made.
        _userUniqueID = Framework::DataStore::Read<UserUniqueID>(
            SaveKey, [](const UserUniqueID& saved) { return GameServer::IsDeviceId(saved.uuid); });
        if (_userUniqueID) {
            uuid = _userUniqueID->uuid;
            // Written again so that the backup holds the same id (and the file is back if it was
            // read from the backup).
            SaveUuid();
        } else {
            GetAndSaveUserUniqueID();
        }
    }
    return uuid;
}

void GetDeviceInfo::GetAndSaveUserUniqueID() {
    RegisterReset();
    uuid = GetUuid();
    // Twice: the second write keeps the first as the backup.
    SaveUuid();
    SaveUuid();
}

std::string GetDeviceInfo::GetUuid() {
    std::string text = DeviceUniqueIdentifier();
    text += GetMacAddress();
    text += DeviceName();
    text += Framework::EncryptTool::RandomStringGenerator::GetRandomStringByLength(5);
    return Md5Sum(text);
}

std::string GetDeviceInfo::GetMacAddress() { return PickMacAddress(NetworkInterfaces()); }

std::string GetDeviceInfo::PickMacAddress(const std::vector<NetworkInterface>& interfaces) {
    for (const auto& entry : interfaces) {
        if (entry.loopback) continue;
        if (entry.description == "en0" || !entry.address.empty()) return entry.address;
    }
    return {};
}

std::string GetDeviceInfo::Md5Sum(std::string_view text) {
    return engine::crypto::Md5Hex(engine::crypto::AsBytes(text));  // 32 lowercase digits already
}

void GetDeviceInfo::SaveUuid() {
    if (!_userUniqueID) _userUniqueID.emplace();
    _userUniqueID->uuid = uuid;
    Framework::DataStore::Write(SaveKey, *_userUniqueID);
}

}  // namespace Game
