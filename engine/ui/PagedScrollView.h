#pragma once
// A horizontal scroll view of pages that comes to rest on one page: after a drag it
// snaps to the page nearest the view's centre, or one page on in the direction of a
// flick faster than flickVelocity. Pages are the content's active children; unless
// arrangement is turned off they are laid side by side, each pageWidth wide (the
// viewport's width by default) with pageSpacing between them, and the content is sized
// to fit pageCount pages. Page k is at rest when its centre is at the viewport's centre.
#include "engine/core/Event.h"
#include "engine/ui/ScrollRect.h"

namespace Engine {

class PagedScrollView : public ScrollRect {
public:
    PagedScrollView();

    // The number of pages: the count set, or (when none is set, -1) the active children.
    int pageCount() const;
    void SetPageCount(int count);
    float pageWidth() const;
    // 0: the viewport's width.
    void SetPageWidth(float width) { pageWidth_ = width; }
    float pageSpacing() const { return pageSpacing_; }
    void SetPageSpacing(float spacing) { pageSpacing_ = spacing; }
    bool arrangePages() const { return arrangePages_; }
    void SetArrangePages(bool on) { arrangePages_ = on; }

    // Seconds of the snap animation (ease out).
    float snapDuration() const { return snapDuration_; }
    void SetSnapDuration(float seconds) { snapDuration_ = seconds; }
    // Release speed (units per second) above which a drag turns at least one page.
    float flickVelocity() const { return flickVelocity_; }
    void SetFlickVelocity(float unitsPerSecond) { flickVelocity_ = unitsPerSecond; }

    // The page the view rests on or is snapping to.
    int currentPage() const { return currentPage_; }
    bool isSnapping() const { return snapping_; }
    // Raised with the new page when currentPage changes (at the release that decides it,
    // or when scrolled to).
    Event<int> OnPageChanged;

    void ScrollToPage(int index, bool animated = true);
    void NextPage(bool animated = true) { ScrollToPage(currentPage_ + 1, animated); }
    void PreviousPage(bool animated = true) { ScrollToPage(currentPage_ - 1, animated); }
    // The content position at which `index` is at rest; the page nearest to the view now.
    float PagePosition(int index) const;
    int NearestPage() const;

    // Also ends a snap where the content is.
    void StopMovement() override;
    void ArrangePages();

protected:
    void BeforeMovement(float dt) override;
    void UpdateMovement(float dt) override;
    void OnDragStarted() override;
    void OnDragEnded() override;

private:
    void SetCurrentPage(int index);
    float PageStep() const { return pageWidth() + pageSpacing_; }

    int pageCount_ = -1;
    float pageWidth_ = 0;
    float pageSpacing_ = 0;
    bool arrangePages_ = true;
    float snapDuration_ = 0.25f;
    float flickVelocity_ = 400;
    int currentPage_ = 0;
    int dragStartPage_ = 0;
    bool snapping_ = false;
    bool resting_ = true;
    float snapFrom_ = 0;
    float snapTime_ = 0;
};

}  // namespace Engine
