#pragma once

#include <QPointF>

#include <memory>

class QPainter;

// One handle of a selected frame, in the untransformed space of its path.
//
// Kinds: 0 a bounding-box handle (or a point of a line frame); 1 a path start
// point; 2 the end of a straight segment; 3 the end of a curve, with c1 the
// control point on the previous knob's side and c2 the one on its own side;
// 4 counts as a curve knob but is never drawn; 5 to 9 link markers, 8 the
// text frame's previous-link knob and 9 its over-fill knob.
class knobItem {
public:
    enum Kind : qint32 {
        Box = 0,
        Start = 1,
        Straight = 2,
        Curve = 3,
        Hidden = 4,
        FirstLink = 5,
        PreviousLink = 8,
        OverFill = 9,
    };

    static std::shared_ptr<knobItem> initKnob(qint32 type, const QPointF &pt);
    static std::shared_ptr<knobItem> initKnob(qint32 type, const QPointF &pt, const QPointF &c1, const QPointF &c2);

    qint32 type() const { return m_type; }
    QPointF pt() const { return m_pt; }
    QPointF c1() const { return m_c1; }
    QPointF c2() const { return m_c2; }
    bool isCurveKind() const { return m_type >= Start && m_type <= Hidden; }
    bool isLinkKind() const { return m_type >= FirstLink && m_type <= OverFill; }

    // Draws into the current graphics context at a zoom (sizes stay constant
    // on screen); with cline the control handles towards next are drawn too.
    void drawKnob(float zoom, bool selKnob, const knobItem *nextKnob, bool cline) const;
    void drawRectKnob(QPainter &painter, bool isSel, float zoom) const;
    void drawCurveKnob(QPainter &painter, bool isSel, float zoom) const;
    static void drawKnobControl(QPainter &painter, const QPointF &point, float zoom);
    void drawLineCtrl(QPainter &painter, const knobItem *nextKnob, float zoom) const;
    void drawLinkAtPoint(QPainter &painter, const QPointF &point, float zoom) const;

private:
    qint32 m_type = 0;
    QPointF m_pt;
    QPointF m_c1;
    QPointF m_c2;
};
