// A simulated player on disk: player.txt, and the contents of its files
// under data/ named by memory and number (data/0-1.bin), so that a name on
// the player may hold any byte. Folders are given in the ANSI code page;
// the player's own files are reached through the wide file functions, which
// a host that switched the file functions to OEM does not affect.
#pragma once

#include <string>

#include "sim/player.h"

std::wstring Widen(const std::string& ansi);
std::wstring DescriptionPath(const std::string& folder);
// Where the library notes each call that overlapped another one.
std::wstring MisusePath(const std::string& folder);
std::wstring ContentPath(const std::string& folder, int memory, unsigned number, const wchar_t* suffix = L".bin");

bool LoadPlayer(const std::string& folder, Player& player, std::string& error);
// Written beside the old description and renamed over it: a reader sees
// the old or the new one, never half of one.
bool SavePlayer(const std::string& folder, const Player& player);
// The same with the description's text.
bool SaveDescription(const std::string& folder, const std::string& text);

bool ReadWholeFile(const std::wstring& path, std::string& bytes);
bool WriteWholeFile(const std::wstring& path, const std::string& bytes);
void MakeContentFolder(const std::string& folder);
// Makes data/ when needed.
bool WriteContent(const std::string& folder, int memory, unsigned number, const std::string& bytes);
void DeleteContent(const std::string& folder, int memory, unsigned number);
