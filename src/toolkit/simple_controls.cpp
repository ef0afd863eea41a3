// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/simple_controls.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QPalette>
#include <QRegularExpression>

#include "toolkit/accessible_factory.h"
#include "toolkit/palette_colours.h"
#include "toolkit/qt_text.h"

namespace varimonde {

namespace {

// Qt's own accessible check box reports only the area of its mark and caption.
class CheckBoxAccessible : public QAccessibleWidget {
  public:
    explicit CheckBoxAccessible(CheckBox* box) : QAccessibleWidget(box, QAccessible::CheckBox) {}

    // The name is the accessible name when one is set, else the caption without its '&' marks:
    // "&Save" reads "Save".
    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name) return QAccessibleWidget::text(kind);
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? QString(box()->text()).remove(QLatin1Char('&')) : name;
    }
    // Checkable and checked are set here from the box itself, whatever the base state reports.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = box()->isChecked();
        return state;
    }
    QStringList actionNames() const override { return QStringList{toggleAction()} + QAccessibleWidget::actionNames(); }
    // Both actions go through click(), the same path as the user's click: the state toggles, then
    // clicked reaches the callback.
    void doAction(const QString& action) override {
        if (action == toggleAction() || action == pressAction())
            box()->click();
        else
            QAccessibleWidget::doAction(action);
    }

  private:
    // The cast holds because the constructor takes only a CheckBox.
    CheckBox* box() const { return static_cast<CheckBox*>(widget()); }
};

}  // namespace

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {
    installAccessibleFactory<CheckBox, CheckBoxAccessible>();
    // QAbstractButton emits clicked for a user's click or click(), after the state has toggled,
    // and not for setChecked. The callback may be unset, so it is tested first.
    connect(this, &QCheckBox::clicked, this, [this] {
        if (clicked) clicked();
    });
}

// Every point of the widget's rectangle counts as a hit, not only the mark and caption.
bool CheckBox::hitButton(const QPoint& position) const {
    return rect().contains(position);
}

void CheckBox::setCaption(std::string_view gbk) {
    setText(toQString(gbk));
}
std::string CheckBox::caption() const {
    return fromQString(text());
}
void CheckBox::setToolTipText(std::string_view gbk) {
    setToolTip(toQString(gbk));
}

Button::Button(QWidget* parent) : QPushButton(parent) {
    connect(this, &QPushButton::clicked, this, [this] {
        if (clicked) clicked();
    });
}

void Button::setCaption(std::string_view gbk) {
    setText(toQString(gbk));
}
std::string Button::caption() const {
    return fromQString(text());
}

Label::Label(QWidget* parent) : QLabel(parent) {}
void Label::setCaption(std::string_view gbk) {
    setText(toQString(gbk));
}
std::string Label::caption() const {
    return fromQString(text());
}

void Label::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base handler runs first; the callback follows it.
    QLabel::mouseDoubleClickEvent(event);
    if (doubleClicked) doubleClicked();
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    // The widget fills itself with its palette's Window colour before painting, which
    // setBackground relies on.
    setAutoFillBackground(true);
}

bool PictureBox::setPicture(const QString& path) {
    const bool read = picture_.load(path, "PNG");
    // A repaint is scheduled whether or not the file was read.
    update();
    return read;
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is stretched to the whole rectangle; its aspect ratio is not kept.
    painter.drawPixmap(rect(), picture_);
}

void PictureBox::setBackground(const QColor& color) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    // The labels and switches inside draw their captions on this colour.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(role, readableTextOn(color, palette.color(role)));
    setPalette(palette);
}

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent), part0_(new QLabel(this)) {
    setSizeGripEnabled(false);
    // It lies over the panels: its text is drawn on its own window colour, not on theirs.
    setAutoFillBackground(true);
    // Plain text on one line: a text from a pasted input must not be taken for rich text.
    part0_->setTextFormat(Qt::PlainText);
    part0_->setWordWrap(false);
    // A stretch of 1 lets the label take the bar's free width.
    addWidget(part0_, 1);
}

void StatusBar::setText(std::string_view gbk) {
    // Clearing the message ends any note, so the new status text is what shows.
    clearMessage();
    text_ = gbk;
    const QString whole = toQString(gbk);
    static const QRegularExpression lineBreaks(QStringLiteral("[\r\n]+"));
    // Each run of CR and LF becomes one blank, so "a\r\n\r\nb" shows as "a b"; the tooltip keeps
    // the breaks.
    part0_->setText(QString(whole).replace(lineBreaks, QStringLiteral(" ")).trimmed());
    part0_->setToolTip(whole.trimmed());
}

void StatusBar::showNote(std::string_view gbk) {
    // With no timeout the message stays until it is cleared, and QStatusBar hides the label while
    // it shows.
    showMessage(toQString(gbk));
}

void StatusBar::clearNote() {
    clearMessage();
}

QString StatusBar::shownText() const {
    const QString note = currentMessage();
    // currentMessage is empty while no note is shown.
    return note.isEmpty() ? part0_->text() : note;
}

}  // namespace varimonde
