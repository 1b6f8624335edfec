#pragma once
// A layer below the Qt program that uses Qt: the layering check must refuse it.
#include <QWidget>
