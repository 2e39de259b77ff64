/*
 * Runs a horizontal list that shows one page at a time and keeps its dots and arrows in step.
 * SetPageCount is the hub: it makes the dots, gives the list its item count and redraws the dots,
 * so Attach, SetDots and SetArrows come before it. From then on the list's listeners lead to
 * UpdateDots on a page change and to OnEndDrag on a release. These listeners and the dot buttons
 * hold `this`, so the object must stay at its address while they can fire.
 */
#include "framework/ui/paged_list.h"

#include <algorithm>
#include <string>

#include "engine/ui/graphic.h"
#include "framework/ui/my_button.h"
#include "framework/ui/page_snap.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"

namespace Framework {

void PagedList::Attach(engine::Node* viewport, Fill fill) {
    if (!viewport) return;
    list_ = viewport->AddComponent<engine::LoopList>();
    list_->content = engine::Handle<engine::Node>(viewport->FindChild("Content"));
    list_->axis = engine::LoopList::Axis::Horizontal;
    list_->itemSize = viewport->rect().size();
    list_->snapToPage = true;
    list_->itemsPerPage = 1;
    list_->onFill = std::move(fill);
    list_->onPageChanged.AddListener([this](int) {
        UpdateDots();
        if (onPageChanged) onPageChanged();
    });
    list_->onEndDrag.AddListener([this] { OnEndDrag(); });
}

void PagedList::SetDots(engine::Node* dotTemplate, engine::Node* dotRoot) {
    dotTemplate_ = dotTemplate;
    dotRoot_ = dotRoot;
    if (dotTemplate_) dotTemplate_->SetActive(false);
}

void PagedList::SetArrows(engine::Node* left, engine::Node* right) {
    left_ = left;
    right_ = right;
}

void PagedList::SetPageCount(int pages, bool keepPosition) {
    pages_ = std::max(0, pages);
    // The dots come before the list's count: if the list reports a page change while taking the
    // count, UpdateDots already has a dot for each page.
    MakeDots();
    if (list_) list_->SetItemCount(pages_, keepPosition);
    UpdateDots();
}

void PagedList::MakeDots() {
    if (!dotTemplate_ || !dotRoot_) return;
    // Dots are added but not removed; when the count falls, the surplus is hidden below. A dot so
    // keeps its place in dots_, and the index captured by its button stays right.
    while (static_cast<int>(dots_.size()) < pages_) {
        engine::Node* dot = engine::Node::Instantiate(*dotTemplate_, dotRoot_);
        const int index = static_cast<int>(dots_.size());
        if (auto* btn = dot->GetComponent<MyButton>())
            UIUtils::ButtonAddListener(btn, [this, index] { OnDotClicked(index); });
        dots_.emplace_back(dot);
    }
    // The dots in a row, centred under the list.
    const float step = dotTemplate_->rect().size().x + 8;
    for (int i = 0; i < static_cast<int>(dots_.size()); ++i)
        if (engine::Node* dot = dots_[i].Get()) {
            dot->SetActive(i < pages_);
            // With 3 pages and a template 20 wide, step is 28 and the dots lie at -28, 0 and 28.
            dot->rect().anchoredPosition = {(static_cast<float>(i) - static_cast<float>(pages_ - 1) / 2) * step, 0};
        }
}

int PagedList::CurrentPage() const { return list_ ? list_->CurrentPage() : 0; }

void PagedList::ScrollToPage(int page, bool animate) {
    if (list_) list_->ScrollToPage(page, animate);
}

void PagedList::RefreshCells() {
    if (list_) list_->RefreshCells();
}

void PagedList::UpdateDots() {
    const int page = CurrentPage();
    if (page < 0 || page >= pages_ || page >= static_cast<int>(dots_.size())) {
        Show(left_, false);
        Show(right_, false);
        return;
    }
    Show(left_, page != 0);
    Show(right_, page != pages_ - 1 || (rightArrowOnFirstPage && page == 0));
    for (int i = 0; i < pages_; ++i)
        if (engine::Node* dot = dots_[i].Get()) {
            Show(dot->Find("dot_enable"), i == page);
            Show(dot->Find("dot_disable"), i != page);
            if (auto* t = dot->Find("Text"))
                if (auto* text = t->GetComponent<engine::Text>()) text->text = std::to_string(i + 1);
        }
}

void PagedList::OnDotClicked(int index) {
    const int page = CurrentPage();
    if (page >= 0 && page < pages_ && page != index) ScrollToPage(index);
}

void PagedList::OnEndDrag() {
    // With no pages the clamp below would get the upper bound -1, under its lower bound 0, which
    // std::clamp does not allow.
    if (!list_ || pages_ == 0) return;
    const int nearest = list_->CurrentPage();
    // If page 1 lies at 700 and the view at 900, x is -200. A forward release at 300 is passed as
    // -300 and gives page 2; a backward one gives page 1, whose left edge is already passed.
    const float x = list_->PagePosition(nearest) - list_->ScrollPosition();
    // The list's release velocity is positive forwards (towards later pages).
    const int target = PageSnapTarget(nearest, x, -list_->ReleaseVelocity());
    list_->ScrollToPage(std::clamp(target, 0, pages_ - 1));
}

std::vector<engine::Node*> PagedList::Dots() const {
    std::vector<engine::Node*> out;
    for (int i = 0; i < pages_ && i < static_cast<int>(dots_.size()); ++i)
        if (auto* d = dots_[i].Get()) out.push_back(d);
    return out;
}

}  // namespace Framework
