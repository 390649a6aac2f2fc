// Cutting display texts to a width, keeping their end behind "...".
#pragma once

// Both change text in place and return it; a null text gives null.
char* ShortenName(char* text, int width);
// Keeps a drive root ("C:\") or a share root ("\\server\share\") in front
// of the dots when the width leaves room for it.
char* ShortenPath(char* text, int width);
