#pragma once
#include <string>

class aFileServer;

// The file server's roots the game reads through: "gamedata" at gameData
// (ending in "/"), the others below it and below "language"
// ("gamedata:Language/<language>/").
void AssignGameRoots(aFileServer& files, const std::string& gameData, const std::string& language);
