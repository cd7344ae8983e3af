/*
 * Steps a bounded integer with two arrow buttons or the Up and Down keys, and presents it to
 * assistive tools as a spin box. Buttons, keys and the accessible interface all go through
 * stepUp() or stepDown() to step(), which clamps, announces the change and emits stepped.
 * setRange() and setPosition() change the position silently.
 */
#include "platform/UpDown.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QToolButton>

#include <algorithm>

namespace {

class UpDownAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit UpDownAccessible(UpDown *upDown) : QAccessibleWidget(upDown, QAccessible::SpinBox) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Without this answer, assistive tools would not find the value methods below.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QString::number(upDown()->Position());
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return upDown()->Position(); }
    void setCurrentValue(const QVariant &value) override
    {
        // Moves by whole steps, so that stepped is emitted as for the arrows. The increment must
        // be above 0, as the loops end only when the position moves. From 0 with an increment of
        // 5, a target of 7 goes to 5, then 10, then back to 5.
        const int target = value.toInt();
        while (upDown()->Position() < target && upDown()->Position() < upDown()->Max())
            upDown()->stepUp();
        while (upDown()->Position() > target && upDown()->Position() > upDown()->Min())
            upDown()->stepDown();
    }
    QVariant maximumValue() const override { return upDown()->Max(); }
    QVariant minimumValue() const override { return upDown()->Min(); }
    QVariant minimumStepSize() const override { return upDown()->Increment(); }

private:
    UpDown *upDown() const { return static_cast<UpDown *>(widget()); }
};

QAccessibleInterface *upDownAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("UpDown") && object && object->isWidgetType())
        return new UpDownAccessible(static_cast<UpDown *>(object));
    return nullptr;
}

} // namespace

UpDown::UpDown(QWidget *parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    // A static local, so the factory is installed once however many of these widgets are made.
    static const bool accessible = [] {
        QAccessible::installFactory(upDownAccessible);
        return true;
    }();
    Q_UNUSED(accessible);
    m_up->setObjectName(QStringLiteral("UpArrow"));
    m_down->setObjectName(QStringLiteral("DownArrow"));
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    setArrowNames(QStringLiteral("Augmenter"), QStringLiteral("Diminuer"));
    for (QToolButton *button : {m_up, m_down}) {
        button->setAutoRepeat(true);
        // A click on an arrow leaves the focus alone, and Tab stops at the pair as one control.
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(m_up, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(m_down, &QToolButton::clicked, this, &UpDown::stepDown);
    setFocusPolicy(Qt::TabFocus);
}

void UpDown::setArrowNames(const QString &up, const QString &down)
{
    m_up->setAccessibleName(up);
    m_up->setToolTip(up);
    m_down->setAccessibleName(down);
    m_down->setToolTip(down);
}

void UpDown::setRange(int min, int max)
{
    m_min = min;
    // A maximum below the minimum is raised to it: (10, 5) becomes 10 to 10, as std::clamp needs
    // ordered bounds.
    m_max = std::max(min, max);
    m_position = std::clamp(m_position, m_min, m_max);
}

void UpDown::setPosition(int position)
{
    m_position = std::clamp(position, m_min, m_max);
}

void UpDown::stepUp()
{
    step(m_increment);
}

void UpDown::stepDown()
{
    step(-m_increment);
}

void UpDown::step(int delta)
{
    // From 98 with an increment of 5 and a maximum of 100 this gives 100; a further step changes
    // nothing and emits nothing.
    const int next = std::clamp(m_position + delta, m_min, m_max);
    if (next == m_position)
        return;
    m_position = next;
    QAccessibleValueChangeEvent event(this, m_position);
    QAccessible::updateAccessibility(&event);
    Q_EMIT stepped(m_position);
}

void UpDown::resizeEvent(QResizeEvent *)
{
    // The lower arrow takes the odd pixel: a height of 21 gives 10 and 11.
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}

void UpDown::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up)
        stepUp();
    else if (event->key() == Qt::Key_Down)
        stepDown();
    else
        QWidget::keyPressEvent(event);
}
