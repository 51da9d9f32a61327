#pragma once

// The alignment lines a design item shows once after snapping: a vertical
// line at x from ymin to ymax and a horizontal one at y from xmin to xmax.
// Drawing a line disarms it. Not saved.
class Grid {
public:
    void setPosX(float x, float ymin, float ymax);
    void setPosY(float y, float xmin, float xmax);
    bool isXArmed() const { return m_isX; }
    bool isYArmed() const { return m_isY; }

    // Draws the armed lines into the current graphics context, dashed in
    // cyan, and disarms them.
    void drawGrid(float zoom);

private:
    float m_posx = 0;
    float m_posy = 0;
    float m_xmin = 0;
    float m_xmax = 0;
    float m_ymin = 0;
    float m_ymax = 0;
    bool m_isX = false;
    bool m_isY = false;
};
