/*
 * Keeps a row of equally wide pages centred on one page at a time. ScrollToPage, also used when a
 * drag ends, picks the page, and UpdateMovement then eases the content to it or holds it there.
 * snapping_ and resting_ select between the two; with both false, as in a drag or after
 * StopMovement, UpdateMovement leaves the position alone. The target is recomputed on each step,
 * so a resize during a snap still ends on the page.
 */
#include "engine/ui/PagedScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine {

PagedScrollView::PagedScrollView() {
    SetHorizontal(true);
    SetVertical(false);
    SetInertia(false);
    SetMovementType(MovementType::Elastic);
}

int PagedScrollView::pageCount() const {
    // A set count wins even when it is 0; a negative one falls back to counting children, with the
    // same filter ArrangePages uses to place them.
    if (pageCount_ >= 0) return pageCount_;
    RectTransform* c = content();
    if (!c) return 0;
    int n = 0;
    GameObject* o = c->gameObject();
    for (std::size_t i = 0; i < o->childCount(); ++i) {
        GameObject* ch = o->child(i);
        if (ch->activeSelf() && !ch->IsDestroying() && !LayoutUtility::IsIgnored(*ch)) ++n;
    }
    return n;
}

void PagedScrollView::SetPageCount(int count) {
    pageCount_ = count;
    ArrangePages();
    int n = pageCount();
    // Going from 5 pages to 3 while on page 4 selects page 2 and drops the running snap; resting_
    // then makes the next UpdateMovement jump there.
    if (currentPage_ > std::max(0, n - 1)) {
        snapping_ = false;
        SetCurrentPage(std::max(0, n - 1));
    }
    resting_ = true;
}

float PagedScrollView::pageWidth() const {
    if (pageWidth_ > 0) return pageWidth_;
    RectTransform* v = viewport();
    return v ? v->width() : 0;
}

void PagedScrollView::ArrangePages() {
    RectTransform* c = content();
    if (!arrangePages_ || !c) return;
    float w = pageWidth();
    float step = PageStep();
    GameObject* o = c->gameObject();
    int i = 0;
    for (std::size_t k = 0; k < o->childCount(); ++k) {
        GameObject* ch = o->child(k);
        if (!ch->activeSelf() || ch->IsDestroying() || LayoutUtility::IsIgnored(*ch)) continue;
        RectTransform& t = ch->transform();
        // Anchored to the content's left edge and stretched over its height, so x counts from that
        // edge and a zero height delta fills it.
        t.SetAnchors({0, 0}, {0, 1});
        t.SetPivot({0.5f, 0.5f});
        t.SetSizeDelta({w, 0});
        // Pages 300 wide with spacing 20 get their centres at 150, 470 and 790.
        t.SetAnchoredPosition({static_cast<float>(i) * step + w * 0.5f, 0});
        ++i;
    }
    int n = pageCount();
    // No spacing follows the last page: three such pages need 3 * 320 - 20 = 940.
    c->SetWidth(n > 0 ? static_cast<float>(n) * step - pageSpacing_ : 0);
}

float PagedScrollView::PagePosition(int index) const {
    RectTransform* c = content();
    if (!c) return 0;
    Rect v = viewBounds();
    Rect b = BoundsInView(*c);
    // Where the content's left edge must lie in view space. With the view's centre at 0, width 300
    // and spacing 20, page 1 needs -320 - 150 = -470; the remaining shift is converted to the
    // parent's space before it is added.
    float targetLeft = v.center().x - static_cast<float>(index) * PageStep() - pageWidth() * 0.5f;
    return c->anchoredPosition().x + ViewToParent({targetLeft - b.xMin(), 0}).x;
}

int PagedScrollView::NearestPage() const {
    RectTransform* c = content();
    int n = pageCount();
    if (!c || n <= 0 || PageStep() <= 0) return 0;
    Rect v = viewBounds();
    Rect b = BoundsInView(*c);
    // PagePosition solved for the index: a left edge at -400 gives (400 - 150) / 320 = 0.78, so
    // page 1. The clamp keeps an overscrolled view on an end page.
    float k = (v.center().x - b.xMin() - pageWidth() * 0.5f) / PageStep();
    return std::clamp(static_cast<int>(std::lround(k)), 0, n - 1);
}

void PagedScrollView::SetCurrentPage(int index) {
    if (index == currentPage_) return;
    // Set before the event is raised, so handlers already read the new page.
    currentPage_ = index;
    OnPageChanged.Invoke(index);
}

void PagedScrollView::ScrollToPage(int index, bool animated) {
    ArrangePages();
    int n = pageCount();
    index = std::clamp(index, 0, std::max(0, n - 1));
    SetVelocity({});
    SetCurrentPage(index);
    RectTransform* c = content();
    if (!c) return;
    // A duration of 0 must take the other branch, because UpdateMovement divides by it.
    if (animated && snapDuration_ > 0) {
        snapping_ = true;
        resting_ = false;
        snapFrom_ = c->anchoredPosition().x;
        snapTime_ = 0;
    } else {
        snapping_ = false;
        resting_ = true;
        c->SetAnchoredPosition({PagePosition(index), c->anchoredPosition().y});
    }
}

void PagedScrollView::StopMovement() {
    ScrollRect::StopMovement();
    snapping_ = false;
    resting_ = false;
}

void PagedScrollView::OnDragStarted() {
    snapping_ = false;
    resting_ = false;
    dragStartPage_ = currentPage_;
}

void PagedScrollView::OnDragEnded() {
    int target = NearestPage();
    // Read before ScrollToPage, which clears the velocity.
    float v = velocity().x;
    // A flick adds a page only if the drag has not already reached another one. Moving left brings
    // in the next page; a target past either end is clamped by ScrollToPage.
    if (std::fabs(v) > flickVelocity_ && target == dragStartPage_) target += v < 0 ? 1 : -1;
    ScrollToPage(target, true);
}

void PagedScrollView::BeforeMovement(float /*dt*/) { ArrangePages(); }

void PagedScrollView::UpdateMovement(float dt) {
    RectTransform* c = content();
    SetVelocity({});
    float target = PagePosition(currentPage_);
    Vec2 p = c->anchoredPosition();
    if (snapping_) {
        snapTime_ += dt;
        float u = std::min(1.0f, snapTime_ / snapDuration_);
        // Cubic ease out: halfway through the time, 1 - 0.125 = 0.875 of the distance is covered.
        float eased = 1 - (1 - u) * (1 - u) * (1 - u);
        p.x = snapFrom_ + (target - snapFrom_) * eased;
        if (u >= 1) {
            p.x = target;
            snapping_ = false;
            resting_ = true;
        }
        c->SetAnchoredPosition(p);
    } else if (resting_) {
        // Stay on the page when the pages or the view change size.
        if (p.x != target) c->SetAnchoredPosition({target, p.y});
    }
}

}  // namespace Engine
