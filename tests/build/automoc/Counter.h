/*
 * A QObject subclass with no Q_OBJECT macro, holding a number that starts at zero.
 */
#pragma once

#include <QObject>

class Counter : public QObject {
public:
    int count = 0;
};
