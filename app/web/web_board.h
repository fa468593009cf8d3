#pragma once

#include <string>

// The daily board's part of the page (web_board.cpp).
namespace fruitbox::web {

// The board the page asks by default: its own origin plus "/board".
std::string PageBoardUrl();
// Nickname and friend code are typed into an input box over the canvas.
void InstallTextEntry();

}  // namespace fruitbox::web
