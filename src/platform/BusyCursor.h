#pragma once

// Shows the busy cursor while it lives: long work (reading or writing a large
// document) says that it is working.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};
