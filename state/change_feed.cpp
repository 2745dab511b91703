#include "state/change_feed.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/label.h"
#include "platform/widgets/outline.h"
#include "platform/widgets/rect_transform.h"

REALM_DESCRIBE(ChangeFeed) {
    type.field("CoinsAt", &ChangeFeed::CoinsAt)
        .field("ManaAt", &ChangeFeed::ManaAt)
        .field("StrengthAt", &ChangeFeed::StrengthAt)
        .field("InjuryAt", &ChangeFeed::InjuryAt)
        .field("BarFigures", &ChangeFeed::BarFigures)
        .field("OffScreenAt", &ChangeFeed::OffScreenAt)
        .field("Life", &ChangeFeed::Life)
        .field("Rise", &ChangeFeed::Rise)
        .field("LineHeight", &ChangeFeed::LineHeight)
        .field("SourceHeight", &ChangeFeed::SourceHeight);
}

namespace state {

void reportChange(platform::Engine& engine, Figure figure, int amount,
                  std::optional<platform::Vec3> at, std::string_view note) {
    if (amount == 0)
        return;
    if (ChangeFeed* feed = engine.findFirst<ChangeFeed>())
        feed->report(figure, amount, at, note);
}

}  // namespace state

namespace {

using state::Figure;

// Reports this close together, of one figure at one place, read as one.
constexpr double kMergeWindow = 0.6;
// World places this close (world units) are one place.
constexpr float kSamePlace = 1.0f;
// The gap between a top bar figure and the copy that drops from it, canvas units.
constexpr float kBarGap = 10;
// The share of its life a figure shows at full strength before it fades.
constexpr float kSolidShare = 0.6f;

const platform::Color kGain{0.55f, 0.92f, 0.45f, 1};
const platform::Color kLoss{1.0f, 0.42f, 0.36f, 1};

const char* wordOf(Figure figure) {
    switch (figure) {
        case Figure::Coins:
            return "coins";
        case Figure::Mana:
            return "mana";
        case Figure::Strength:
            return "army size";
        case Figure::Injury:
            return "injured";
    }
    return "";
}

bool samePlace(const std::optional<platform::Vec3>& a, const std::optional<platform::Vec3>& b) {
    if (a.has_value() != b.has_value())
        return false;
    if (!a)
        return true;
    platform::Vec3 d = *a - *b;
    return d.x * d.x + d.y * d.y + d.z * d.z <= kSamePlace * kSamePlace;
}

}  // namespace

std::string ChangeFeed::Shown::text() const {
    return textOf(figure, amount, note);
}

std::string ChangeFeed::textOf(Figure figure, int amount, std::string_view note) {
    std::string text =
        (amount >= 0 ? "+" : "-") + std::to_string(std::abs(amount)) + " " + wordOf(figure);
    if (!note.empty())
        text += ": " + std::string(note);
    return text;
}

bool ChangeFeed::isGain(Figure figure, int amount) {
    return figure == Figure::Injury ? amount < 0 : amount > 0;
}

platform::ObjectRef ChangeFeed::barAnchor(Figure figure) const {
    switch (figure) {
        case Figure::Coins:
            return CoinsAt;
        case Figure::Mana:
            return ManaAt;
        case Figure::Strength:
            return StrengthAt;
        case Figure::Injury:
            return InjuryAt;
    }
    return {};
}

const std::vector<platform::ObjectRef>& ChangeFeed::labels(bool atBar) const {
    static const std::vector<platform::ObjectRef> none;
    if (!atBar)
        return object().children();
    const platform::Object* bar = BarFigures.get();
    return bar ? bar->children() : none;
}

void ChangeFeed::report(Figure figure, int amount, std::optional<platform::Vec3> at,
                        std::string_view note) {
    if (amount == 0)
        return;
    if (at)
        add(figure, amount, at, note);
    if (barAnchor(figure).get() && !labels(true).empty())
        add(figure, amount, std::nullopt, note);
}

void ChangeFeed::add(Figure figure, int amount, std::optional<platform::Vec3> at,
                     std::string_view note) {
    const double now = engine().clock().unscaledTime();
    // Only the newest figure at a place can grow: an older one has been read already.
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
        if (!samePlace(it->at, at))
            continue;
        if (it->figure == figure && it->note == note && now - it->since < kMergeWindow) {
            it->amount += amount;
            it->since = now;
            if (it->amount == 0)
                shown_.erase(std::next(it).base());
            return;
        }
        break;
    }
    shown_.push_back(Shown{figure, amount, std::string(note), at, now});
    // One label each: with more figures than labels the oldest gives its label up.
    const bool atBar = !at;
    const auto inLayer = [&](const Shown& s) { return !s.at == atBar; };
    while (static_cast<size_t>(std::count_if(shown_.begin(), shown_.end(), inLayer)) >
           labels(atBar).size())
        shown_.erase(std::find_if(shown_.begin(), shown_.end(), inLayer));
}

void ChangeFeed::onAfterFrame() {
    const double now = engine().clock().unscaledTime();
    std::erase_if(shown_, [&](const Shown& s) { return now - s.since >= Life; });

    if (!canvas_) {
        for (const platform::Object* o = &object(); o && !canvas_; o = o->parent())
            if (auto* found = o->getComponent<platform::Canvas>())
                canvas_ = platform::Ref<platform::Canvas>(found);
    }
    const auto& input = engine().input();
    const platform::Vec2 screenSize{static_cast<float>(input.screenWidth()),
                                    static_cast<float>(input.screenHeight())};
    const platform::Canvas* canvas = canvas_.get();
    float scale = canvas ? canvas->scaleFor(screenSize, engine().config().screenDensity) : 1.0f;
    if (scale <= 0)
        scale = 1;
    platform::ScreenRect area{0, 0, screenSize.x, screenSize.y};
    if (const auto* own = object().getComponent<platform::RectTransform>();
        own && own->screenRect().width > 0 && own->screenRect().height > 0)
        area = own->screenRect();

    // Newest first, each pushed clear of the newer ones at its place.
    std::vector<float> travel(shown_.size(), 0);
    for (size_t i = shown_.size(); i-- > 0;) {
        float progress = static_cast<float>((now - shown_[i].since) / Life);
        travel[i] = std::clamp(progress, 0.0f, 1.0f) * Rise;
        for (size_t newer = shown_.size(); newer-- > i + 1;) {
            if (samePlace(shown_[newer].at, shown_[i].at))
                travel[i] = std::max(travel[i], travel[newer] + LineHeight);
        }
    }

    // Each figure's label: the n-th figure of a layer takes its n-th label.
    std::vector<std::pair<platform::Object*, size_t>> assigned;
    for (bool atBar : {false, true}) {
        const auto& slots = labels(atBar);
        size_t next = 0;
        for (size_t i = 0; i < shown_.size(); ++i)
            if (!shown_[i].at == atBar && next < slots.size())
                assigned.emplace_back(slots[next++].get(), i);
        for (; next < slots.size(); ++next)
            assigned.emplace_back(slots[next].get(), shown_.size());
    }
    for (auto [o, slot] : assigned) {
        auto* rect = o ? o->getComponent<platform::RectTransform>() : nullptr;
        auto* label = o ? o->getComponent<platform::Label>() : nullptr;
        if (!rect || !label)
            continue;
        std::optional<platform::Vec2> place;
        const Shown* s = slot < shown_.size() ? &shown_[slot] : nullptr;
        if (s && s->at) {
            const auto onCanvas = [&](platform::Vec3 world) -> std::optional<platform::Vec2> {
                std::optional<platform::Vec2> p;
                if (engine().worldToScreen)
                    p = engine().worldToScreen(world + platform::Vec3{0, SourceHeight, 0});
                if (p &&
                    (p->x < area.x || p->x > area.xMax() || p->y < area.y || p->y > area.yMax()))
                    p.reset();
                return p;
            };
            place = onCanvas(*s->at);
            // Off the canvas (a tax tick at a castle out of sight): where the player looks.
            if (const platform::Object* fallback = OffScreenAt.get(); !place && fallback)
                place = onCanvas(fallback->transform().position());
            if (place)
                place->y += travel[slot] * scale;
        } else if (s) {
            const platform::Object* anchor = barAnchor(s->figure).get();
            const auto* anchorRect = anchor && anchor->activeInHierarchy()
                                         ? anchor->getComponent<platform::RectTransform>()
                                         : nullptr;
            if (anchorRect && anchorRect->screenRect().width > 0) {
                const platform::ScreenRect& r = anchorRect->screenRect();
                place = platform::Vec2{r.x + r.width * 0.5f,
                                       r.y - (kBarGap + rect->sizeDelta.y + travel[slot]) * scale};
            }
        }
        // Switched only when it changes: each switch has the interface gathered again.
        if (label->enabled() != place.has_value())
            label->setEnabled(place.has_value());
        if (!place)
            continue;
        // Slid in from the edges so the whole figure reads.
        const float halfWidth = rect->sizeDelta.x * scale * 0.5f;
        const float height = rect->sizeDelta.y * scale;
        if (area.width > 2 * halfWidth)
            place->x = std::clamp(place->x, area.x + halfWidth, area.xMax() - halfWidth);
        if (area.height > height)
            place->y = std::clamp(place->y, area.y, area.yMax() - height);
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->pivot = {0.5f, 0};
        rect->anchoredPosition = (*place - area.min()) * (1.0f / scale);

        const float age = static_cast<float>((now - s->since) / Life);
        const float alpha = age <= kSolidShare
                                ? 1.0f
                                : std::max(0.0f, 1.0f - (age - kSolidShare) / (1 - kSolidShare));
        label->text = s->text();
        label->color = isGain(s->figure, s->amount) ? kGain : kLoss;
        label->color.a = alpha;
        if (auto* outline = o->getComponent<platform::Outline>())
            outline->effectColor.a = 0.85f * alpha;
    }
}
