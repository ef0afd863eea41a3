// SPDX-License-Identifier: GPL-3.0-or-later
// The plain controls of the windows: check box, button, label, picture box, status bar.
//
// Texts cross in GBK. Writing a check box's state raises no click; only the user's click
// runs the click callback, after the box has changed its state. A check box answers clicks
// anywhere in its place, as scaled by the layout, and tells assistive tools that place,
// not only the spot its mark and caption cover.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>

#include <functional>
#include <string>
#include <string_view>

namespace varimonde {

class CheckBox : public QCheckBox {
  public:
    explicit CheckBox(QWidget* parent = nullptr);
    void setCaption(std::string_view gbk);
    std::string caption() const;
    void setToolTipText(std::string_view gbk);
    std::function<void()> clicked;

  protected:
    bool hitButton(const QPoint& position) const override;
};

class Button : public QPushButton {
  public:
    explicit Button(QWidget* parent = nullptr);
    void setCaption(std::string_view gbk);
    std::string caption() const;
    std::function<void()> clicked;
};

class Label : public QLabel {
  public:
    explicit Label(QWidget* parent = nullptr);
    void setCaption(std::string_view gbk);
    std::string caption() const;
    std::function<void()> doubleClicked;

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// A container filled with a background colour; controls inside it are placed relative to it.
// A picture, when set, is drawn scaled smoothly to the box's size.
class PictureBox : public QWidget {
  public:
    explicit PictureBox(QWidget* parent = nullptr);
    void setBackground(const QColor& color);
    // A PNG picture by its file or resource path; false when it cannot be read.
    bool setPicture(const QString& path);
    bool hasPicture() const { return !picture_.isNull(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap picture_;
};

// A status bar of one part along the bottom edge of its window. The part shows its text on
// one line, line breaks as blanks, and the whole text as its tooltip; `text` reads back the
// text as written.
class StatusBar : public QStatusBar {
  public:
    explicit StatusBar(QWidget* parent = nullptr);
    // The status text; setting it ends a note.
    void setText(std::string_view gbk);
    std::string text() const { return text_; }
    // A note on one step (F3 passing the end of a list), shown over the status text until the
    // note is cleared or the status text changes.
    void showNote(std::string_view gbk);
    void clearNote();
    // What the bar shows: the note, else the status text (on one line).
    QString shownText() const;

  private:
    QLabel* part0_;
    std::string text_;
};

}  // namespace varimonde
