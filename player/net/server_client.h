#pragma once
// Plugs the player's game-server client into the framework's cipher helper at start: the device id
// that the counter-token check compares with, and the sending of EncryptTool::GetTimeRecordRequest.
#include "player/net/http_system.h"

namespace Game {

void InstallServerClient();

// The counter spend: POST of the form index=N to the TimeRecord address. The callback gets the
// reply text (a TimeRecordRespond) or nothing.
void SendTimeRecordRequest(int timeRecord, ReplyCallback callBack);

}  // namespace Game
