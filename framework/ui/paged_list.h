#pragma once
// A horizontally paged recycling list, one page of cells at a time, with a numbered dot per page
// and two arrows: a tap on a dot scrolls to its page, a released drag settles on the nearest page
// or flicks one page on, and the dots and arrows follow the page shown. The window owns it and
// fills each page it is asked for.
//
//   pages_.Attach(loopListNode, [this](engine::Node* page, int index) { Fill(page, index); });
//   pages_.SetDots(itemDot, dotRootObj);
//   pages_.SetArrows(leftArrow, rightArrow);
//   pages_.SetPageCount(Framework::PageCount(cards, 4));
//
// The viewport's child "Content" holds the page template; a page is the viewport's size. A dot is
// a copy of the dot template (its children "dot_enable", "dot_disable" and "Text").
#include <functional>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/loop_list.h"

namespace Framework {

class PagedList {
public:
    using Fill = std::function<void(engine::Node* page, int index)>;

    // Adds the recycling list to the viewport; null viewport: a list without pages.
    void Attach(engine::Node* viewport, Fill fill);
    void SetDots(engine::Node* dotTemplate, engine::Node* dotRoot);
    void SetArrows(engine::Node* left, engine::Node* right);
    // The right arrow also shows on the first page of a one-page list.
    bool rightArrowOnFirstPage = false;
    // After the page changed and the dots followed.
    std::function<void()> onPageChanged;

    // The dots for that many pages, and the list's page count (keeping the scroll position, or
    // from the first page).
    void SetPageCount(int pages, bool keepPosition = false);
    int PageCount() const { return pages_; }
    int CurrentPage() const;
    void ScrollToPage(int page, bool animate = true);
    // Fills every page on screen again.
    void RefreshCells();
    void OnDotClicked(int index);
    void UpdateDots();
    engine::LoopList* List() const { return list_; }
    // The dots of the current pages, in page order.
    std::vector<engine::Node*> Dots() const;

private:
    void MakeDots();
    void OnEndDrag();

    engine::LoopList* list_ = nullptr;
    engine::Node* dotTemplate_ = nullptr;
    engine::Node* dotRoot_ = nullptr;
    engine::Node* left_ = nullptr;
    engine::Node* right_ = nullptr;
    int pages_ = 0;
    std::vector<engine::Handle<engine::Node>> dots_;
};

}  // namespace Framework
