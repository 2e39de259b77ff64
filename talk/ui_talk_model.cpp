/*
 * Conversations join at the tail and leave from the head; each one's end action is stored beside
 * it, so both go together.
 */
#include "talk/ui_talk_model.h"

#include <utility>

namespace Game {

void UITalkModel::AddTalkData(TalkData data) { talkDatas.push_back(Entry{std::move(data), nullptr}); }

void UITalkModel::RemoveTalkData() {
    if (!talkDatas.empty()) talkDatas.pop_front();
}

void UITalkModel::SetTailEndAction(std::function<void()> action) {
    if (!talkDatas.empty()) talkDatas.back().endAction = std::move(action);
}

std::function<void()> UITalkModel::TakeHeadEndAction() {
    if (talkDatas.empty()) return nullptr;
    // Leaves the slot empty, so a second take cannot run the action twice.
    return std::exchange(talkDatas.front().endAction, nullptr);
}

}  // namespace Game
