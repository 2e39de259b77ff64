#pragma once
// The dialogue queue: conversations in arrival order, the head being the one on screen. Each
// conversation carries its own end action, so a feature that queues while another conversation
// plays keeps its continuation (reward, duel, guided step) instead of replacing the other's.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "config/records_shared.h"
#include "framework/base_model.h"

namespace Game {

class UITalkModel : public Framework::BaseModel {
public:
    // One conversation: one entry per line in each list.
    struct TalkData {
        std::vector<TolvaneConfig::KeyInt_ValueString> topic_front;  // Int_Key: side (0 left, 1 right)
        std::vector<std::string> names_front;                        // the speaker's name per line
        std::vector<int> peopleID_front;                             // the PlotPeople row per line
    };

    void SetModelToControl() override {}

    // Appends at the tail; the same conversation queued twice plays twice.
    void AddTalkData(TalkData data);
    // The head conversation; the queue must not be empty.
    const TalkData& GetTalkData() const { return talkDatas.front().data; }
    void RemoveTalkData();
    bool Empty() const { return talkDatas.empty(); }
    std::size_t Count() const { return talkDatas.size(); }

    // The end action of the last conversation queued (set right after AddTalkData).
    void SetTailEndAction(std::function<void()> action);
    // Takes the head's end action (empty when it has none).
    std::function<void()> TakeHeadEndAction();

    int TalkIndex() const { return _talkIndex; }
    void TalkIndex(int value) { _talkIndex = value; }
    void TalkIndexReset() { _talkIndex = 0; }

private:
    struct Entry {
        TalkData data;
        std::function<void()> endAction;
    };
    std::deque<Entry> talkDatas;
    int _talkIndex = 0;
};

}  // namespace Game
