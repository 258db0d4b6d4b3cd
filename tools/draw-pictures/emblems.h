#pragma once

#include <QRectF>

class QPainter;

// Small kitchen pictures that mark what a recipe collection is about.
enum class Emblem {
    Pot, Fish, Cake, Leaf, Bread, Cup, Pepper, Cheese,
    Egg, Cutlery, Star, Heart, Carrot, Apple, Cherries, Grapes,
    WineGlass, ChefHat, Mushroom, Lemon, Drumstick, IceCream, Strawberry, Pizza,
};
constexpr int kEmblemCount = 24;

// Draws the emblem so that it fills the box.
void drawEmblem(QPainter &p, Emblem emblem, const QRectF &box);
