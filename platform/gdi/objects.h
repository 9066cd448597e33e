#pragma once
// Drawing objects (brushes, pens, fonts) as plain data: a DC reads their attributes when
// it draws, so feature code can create and select them without any toolkit.
#include <string>
#include <utility>

#include "platform/sys/types.h"

namespace gdi {

enum class ObjectKind { Brush, Pen, Font };

class Object {
  public:
    virtual ~Object() = default;
    ObjectKind Kind() const { return kind_; }
    // Stock objects are never deleted.
    bool IsStock() const { return stock_; }

  protected:
    Object(ObjectKind kind, bool stock) : kind_(kind), stock_(stock) {}

  private:
    ObjectKind kind_;
    bool stock_;
    int selections_ = 0;  // how many DCs have it selected now
    bool deletePending_ = false;
    friend class ObjectBook;
};

class Brush : public Object {
  public:
    Brush(COLORREF color, bool hollow, bool stock = false)
        : Object(ObjectKind::Brush, stock), color_(color), hollow_(hollow) {}
    COLORREF Color() const { return color_; }
    // A hollow (null) brush fills nothing.
    bool IsHollow() const { return hollow_; }

  private:
    COLORREF color_;
    bool hollow_;
};

class Pen : public Object {
  public:
    Pen(int style, int width, COLORREF color, bool stock = false)
        : Object(ObjectKind::Pen, stock), style_(style), width_(width), color_(color) {}
    int Style() const { return style_; }
    int Width() const { return width_; }
    COLORREF Color() const { return color_; }

  private:
    int style_;
    int width_;
    COLORREF color_;
};

// A logical font: face name (UTF-8 or Big5 bytes, mapped by MapFaceName), height in pixels
// (negative: character height, positive: cell height, 0: default), weight (400 normal,
// 700 bold) and italic.
class Font : public Object {
  public:
    Font(int height, int weight, bool italic, bool underline, std::string face, bool stock = false)
        : Object(ObjectKind::Font, stock),
          height_(height),
          weight_(weight),
          italic_(italic),
          underline_(underline),
          face_(std::move(face)) {}
    int Height() const { return height_; }
    int Weight() const { return weight_; }
    bool Italic() const { return italic_; }
    bool Underline() const { return underline_; }
    const std::string& Face() const { return face_; }

  private:
    int height_;
    int weight_;
    bool italic_;
    bool underline_;
    std::string face_;
};

}  // namespace gdi

using HGDIOBJ = gdi::Object*;
using HBRUSH = gdi::Brush*;
using HPEN = gdi::Pen*;
using HFONT = gdi::Font*;

namespace gdi {

// A brush of one colour that lives as long as the process and that DeleteObject leaves
// alone (system colour brushes). The same colour gives the same handle.
HBRUSH StockBrush(COLORREF color);

}  // namespace gdi
