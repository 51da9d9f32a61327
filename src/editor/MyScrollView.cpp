#include "MyScrollView.h"

#include "workView.h"

MyScrollView::MyScrollView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    m_wv = new workView(viewport());
}

MyScrollView::~MyScrollView() = default;
