#pragma once

// Damaged pictures made on the spot, and a record of a folder tree, for the window tests that
// feed the program broken and hostile files.

#include <QByteArray>
#include <QColor>
#include <QStringList>

#include <filesystem>

// A picture of one colour, as PNG bytes.
QByteArray png_picture(int width, int height, const QColor& colour);
// A PNG of noise cut off at half its bytes: the decoder gives up.
QByteArray truncated_png();
// A JPEG whose top half is `top` and whose bottom half is noise, cut off at half its bytes: what
// a broken download leaves. Its top rows still decode.
QByteArray truncated_jpeg(const QColor& top);
// A well-formed PNG header claiming width × height pixels, with a token of image data, so that
// a decoder that trusts the header goes on to allocate the whole image.
QByteArray png_claiming(int width, int height);
// A drawing that asks to be rendered at width × height pixels.
QByteArray svg_claiming(int width, int height);

// Every entry under `root`, one "relative/path: description" a line in order of the paths:
// folders by name, everything else with its type, size and modification time, so that any
// creation, removal or write shows.
QStringList tree_snapshot(const std::filesystem::path& root);

// Close enough for a colour that went through JPEG.
bool near_colour(const QColor& a, const QColor& b);
