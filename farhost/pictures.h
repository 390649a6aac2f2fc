// Text pictures of what the host draws: boxes, menus, dialogs and the
// panels, in plain ASCII frames so that transcripts stay easy to read.
#pragma once

#include <string>
#include <vector>

#include "far1/far_api.h"

struct PluginPanel;

// A frame built line by line; innerWidth counts the columns between the sides.
class FramedBox {
public:
    FramedBox(int innerWidth, char horizontal) : width(innerWidth), horizontal(horizontal) {}
    void Top(const std::string& title);
    void Text(const std::string& text, bool center);
    void Separator(const std::string& title, char line);
    void Bottom(const std::string& text);
    std::vector<std::string> lines;

private:
    std::string Rule(const std::string& title, char line, char corner) const;
    int width;
    char horizontal;
};

// A message box: body lines that start with 0x01 (0x02) are single (double)
// separators.
std::vector<std::string> MessagePicture(const std::string& title, const std::vector<std::string>& body,
                                        const std::vector<std::string>& buttons, bool leftAlign);

struct DrawnMenuLine {
    std::string text;
    bool selected = false;
    int checked = 0;
    bool separator = false;
};

std::vector<std::string> MenuPicture(const std::string& title, const std::string& bottom,
                                     const std::vector<DrawnMenuLine>& lines, bool showAmpersand);

std::vector<std::string> DialogPicture(const FarDialogItem* items, int count, int width, int height);

// The panel beside its information panel.
std::vector<std::string> PanelPicture(const PluginPanel& panel);
