#pragma once

// What the start-up routine hands through its phases.
struct StartupFlags
{
    // "/l": no questions and no messages.
    int silent = 0;
    // Set in phase one: the program was never set up for this user.
    int firstRun = 0;
    int checkAssociations = 1;
};
