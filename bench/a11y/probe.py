#!/usr/bin/python3
"""Asks camtool over the accessibility bus (AT-SPI) while it talks to the camera, as a screen
reader does, and prints how long each answer took.

probe.py SECONDS [--reload]
  --reload   starts Settings / Reload through the menu item's accessible action first
Prints one JSON document: per-call latency (median, 95th percentile, maximum, count) and the
time a tree walk took to find the progress window's Cancel button.
"""
import json
import statistics
import sys
import time

import dbus

ACC = "org.a11y.atspi.Accessible"
PROPS = "org.freedesktop.DBus.Properties"
ROOT = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")


def a11y_bus():
    session = dbus.SessionBus()
    address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(
        dbus_interface="org.a11y.Bus")
    return dbus.bus.BusConnection(str(address))


class Node:
    def __init__(self, bus, ref):
        self.bus, self.ref = bus, (str(ref[0]), str(ref[1]))
        self.obj = bus.get_object(*self.ref, introspect=False)

    def name(self):
        return str(self.obj.Get(ACC, "Name", dbus_interface=PROPS, timeout=30))

    def role(self):
        return str(self.obj.GetRoleName(dbus_interface=ACC, timeout=30))

    def children(self):
        return [Node(self.bus, r) for r in self.obj.GetChildren(dbus_interface=ACC, timeout=30)]

    def find(self, role, name, depth=12):
        if self.role() == role and self.name() == name:
            return self
        if depth == 0:
            return None
        for child in self.children():
            found = child.find(role, name, depth - 1)
            if found:
                return found
        return None


def find_tool(bus, deadline):
    while time.monotonic() < deadline:
        for app in Node(bus, ROOT).children():
            try:
                if app.name().startswith("camtool"):
                    return app
            except dbus.DBusException:
                pass
        time.sleep(0.2)
    sys.exit("camtool did not appear on the accessibility bus")


def start_reload(tool):
    item = tool.find("menu item", "Reload")
    if not item:
        sys.exit("no Reload menu item")
    # The action runs the whole reload before it answers: do not wait for that answer.
    item.obj.DoAction(0, dbus_interface="org.a11y.atspi.Action", ignore_reply=True)


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(p * len(ordered)))]


def main():
    seconds = float(sys.argv[1])
    bus = a11y_bus()
    tool = find_tool(bus, time.monotonic() + 20)
    if "--reload" in sys.argv:
        start_reload(tool)
    window = tool.children()[0]
    times, walk_ms, cancel_seen = [], None, False
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        t0 = time.monotonic()
        window.name()
        times.append((time.monotonic() - t0) * 1000)
        if walk_ms is None:
            t0 = time.monotonic()
            # the progress window is a top-level window of its own
            for top in tool.children():
                if top.find("push button", "Cancel", 4):
                    walk_ms = (time.monotonic() - t0) * 1000
                    cancel_seen = True
                    break
    json.dump({
        "queries": len(times),
        "median_ms": round(statistics.median(times), 1),
        "p95_ms": round(percentile(times, 0.95), 1),
        "max_ms": round(max(times), 1),
        "cancel_found": cancel_seen,
        "find_cancel_ms": None if walk_ms is None else round(walk_ms, 1),
    }, sys.stdout)
    print()


if __name__ == "__main__":
    main()
