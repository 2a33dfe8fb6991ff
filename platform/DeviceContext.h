#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/DrawCommand.h"
#include "platform/Font.h"
#include "platform/Region.h"

namespace platform {

struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1;
    Color color = kBlack;
    bool operator==(const Pen&) const = default;
};

struct Brush {
    Color color = kWhite;
    bool operator==(const Brush&) const = default;
};

// Draws into a window's client area on the screen surface, in client coordinates, clipped to
// what of the window may be drawn. When a recorder is attached, every primitive is recorded
// (whether or not clipping hides it).
//
// GDI-like state: background colour (light grey by default, as the window class erases),
// text colour (black), an opaque background mode, one selected pen (black, solid, width 1),
// one selected brush (white), a current position.
class DeviceContext {
public:
    DeviceContext(Bitmap& surface, Point origin, Region clip, DrawRecorder* recorder = nullptr);
    ~DeviceContext() { Flush(); }
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // From now on, 1-wide solid strokes of one colour down adjacent columns (large digits drawn
    // stroke by stroke) reach the surface together, as one rectangle, when the context next draws
    // anything else, is flushed, or ends: a column at a time a store misses the cache for every
    // row. Whoever else draws on the surface meanwhile flushes this context first (the desktop
    // does for the context of a paint).
    void GatherColumns() { gatherColumns_ = true; }
    void Flush() {
        if (!gathered_.Empty()) FlushGathered();
    }

    Color SetBkColor(Color c) { return std::exchange(bkColor_, c); }
    Color SetTextColor(Color c) { return std::exchange(textColor_, c); }
    Color BkColor() const { return bkColor_; }
    Color TextColor() const { return textColor_; }

    // Selecting returns the object it replaces.
    Pen SelectPen(const Pen& pen) { return std::exchange(pen_, pen); }
    Brush SelectBrush(const Brush& brush) { return std::exchange(brush_, brush); }
    const Pen& SelectedPen() const { return pen_; }
    const Brush& SelectedBrush() const { return brush_; }

    void MoveTo(int x, int y);
    // Draws from the current position to (x, y) with the selected pen, end point excluded; a wide
    // pen is centred on the line; dotted gaps take the background colour (opaque mode).
    void LineTo(int x, int y);
    // Outline with the pen, interior with the brush; right and bottom edges excluded.
    void Rectangle(int left, int top, int right, int bottom);
    // Exactly the characters given, top-left corner at (x, y), each on an opaque cell.
    void TextOut(int x, int y, std::string_view text);
    // Copies a w by h block of source (from its top-left) to (x, y).
    void BitBlt(int x, int y, int width, int height, const Bitmap& source);

    // Untraced helpers for window chrome.
    void FillRect(Rect r, Color c);
    void DrawTextTransparent(int x, int y, std::string_view text, Color c);

    const Font& GetFont() const { return Font::System(); }
    Point Origin() const { return origin_; }
    const Region& Clip() const { return clip_; }

private:
    void StrokePath(Point from, Point to, bool includeEnd);
    void StraightThinDots(Point a, Point b, bool includeEnd);
    void StrokeWideSolid(Point a, Point b, bool includeEnd, int w, const Rect& reach);
    void FillSurfaceRect(const Rect& r, Color c);
    bool HoldingClip(const Rect& r) const;
    void FillFrame(const Rect& outer, const Rect& hole, Color pen, Color brush);
    void FlushGathered();

    Bitmap& surface_;
    Point origin_;
    Region clip_;      // in surface coordinates
    Rect clipBounds_;  // of clip_, to reject what lies wholly outside at once
    DrawRecorder* recorder_;
    Color bkColor_ = kLightGrey;
    Color textColor_ = kBlack;
    Pen pen_;
    Brush brush_;
    Point position_;
    int dotPhase_ = 0;
    std::vector<Rect> lineClip_;  // scratch for one stroke
    std::vector<std::pair<int, int>> rowRuns_;  // scratch for one wide stroke: each row's [left, right)
    bool gatherColumns_ = false;
    Rect gathered_;               // in surface coordinates, not yet clipped
    Color gatheredColor_;
};

}  // namespace platform
