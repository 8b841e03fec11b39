#!/usr/bin/env python3
"""Sets up and drives the Syncthing instances of the sync tests.

  ports N                       N free TCP ports on 127.0.0.1, one a line
  configure HOME NAME LISTEN GUI APIKEY FOLDER SELF_ID PEER_ID=PORT...
                                rewrites HOME/config.xml: loopback only, no
                                discovery, relay, NAT, reporting or upgrade,
                                one folder shared with every peer
  api HOME METHOD PATH          one REST call; prints the answer
  check-quiet HOME              exits 1 unless the running instance has
                                discovery, relays, NAT, reporting and
                                upgrades off and listens on 127.0.0.1 only
  pause|resume HOME PEER...     stops or starts talking to those peers
  wait-connected HOME S PEER... until every peer is connected (at most S
                                seconds)
  wait-disconnected HOME S PEER...  until none is
  wait-synced S HOME...         until every instance is idle, needs nothing,
                                and all agree on the folder's global state

HOME is an instance's home folder: the REST address and API key are read
from its config.xml. Every wait polls with a deadline and exits 1 when it
passes, saying what it last saw.
"""
import copy
import json
import socket
import sys
import time
import urllib.error
import urllib.parse
import urllib.request
import xml.etree.ElementTree as ET

FOLDER = "sigs"
# Whatever Syncthing might call besides its peer points at the loopback, on
# a port where nothing answers, even where the switch that should keep it
# quiet is on.
NOWHERE = "https://127.0.0.1:9/"


def free_ports(count):
    sockets = []
    for _ in range(count):
        s = socket.socket()
        s.bind(("127.0.0.1", 0))
        sockets.append(s)
    ports = [s.getsockname()[1] for s in sockets]
    for s in sockets:
        s.close()
    return ports


def set_child(parent, tag, text):
    node = parent.find(tag)
    if node is None:
        node = ET.SubElement(parent, tag)
    node.text = text


def configure(home, name, listen, gui, apikey, folder, self_id, *peers):
    path = f"{home}/config.xml"
    tree = ET.parse(path)
    root = tree.getroot()
    options = root.find("options")
    for tag, text in {
        "listenAddress": f"tcp://127.0.0.1:{listen}",
        "globalAnnounceEnabled": "false",
        "globalAnnounceServer": NOWHERE,
        "localAnnounceEnabled": "false",
        "relaysEnabled": "false",
        "natEnabled": "false",
        "stunKeepaliveStartS": "0",
        "stunKeepaliveMinS": "0",
        "stunServer": "127.0.0.1:9",
        "urAccepted": "-1",
        "urURL": NOWHERE,
        "crashReportingEnabled": "false",
        "crashReportingURL": NOWHERE,
        "autoUpgradeIntervalH": "0",
        "releasesURL": NOWHERE,
        "startBrowser": "false",
        "announceLANAddresses": "false",
        "reconnectionIntervalS": "1",
        "restartOnWakeup": "false",
    }.items():
        set_child(options, tag, text)
    gui_node = root.find("gui")
    gui_node.set("tls", "false")
    set_child(gui_node, "address", f"127.0.0.1:{gui}")
    set_child(gui_node, "apikey", apikey)

    # Folder and devices from the config's own templates, so that they take
    # Syncthing's defaults (a folder written without them keeps no conflict
    # copy at all).
    defaults = root.find("defaults")
    for node in root.findall("device") + root.findall("folder"):
        root.remove(node)
    peer_ports = dict(peer.split("=") for peer in peers)
    devices = [(self_id, name, "dynamic")] + [(peer_id, f"peer {peer_id[:7]}", f"tcp://127.0.0.1:{port}")
                                              for peer_id, port in peer_ports.items()]
    for device_id, device_name, address in devices:
        device = copy.deepcopy(defaults.find("device"))
        device.set("id", device_id)
        device.set("name", device_name)
        set_child(device, "address", address)
        set_child(device, "autoAcceptFolders", "false")
        root.append(device)
    shared = copy.deepcopy(defaults.find("folder"))
    for key, value in {"id": FOLDER, "label": FOLDER, "path": folder, "type": "sendreceive",
                       "fsWatcherEnabled": "true", "fsWatcherDelayS": "1"}.items():
        shared.set(key, value)
    for node in shared.findall("device"):
        shared.remove(node)
    for device_id, _, _ in devices:
        ET.SubElement(shared, "device", id=device_id)
    root.append(shared)
    tree.write(path)


def endpoint(home):
    gui = ET.parse(f"{home}/config.xml").getroot().find("gui")
    return f"http://{gui.find('address').text}", gui.find("apikey").text


def api(home, method, path, timeout=30):
    base, key = endpoint(home)
    request = urllib.request.Request(base + path, method=method, headers={"X-API-Key": key})
    with urllib.request.urlopen(request, timeout=timeout) as answer:
        body = answer.read().decode()
    return json.loads(body) if body.strip().startswith(("{", "[")) else body


def poll(seconds, check, what):
    deadline = time.monotonic() + float(seconds)
    seen = None
    while time.monotonic() < deadline:
        try:
            done, seen = check()
            if done:
                return
        except OSError as error:  # not yet answering, or restarting
            seen = error
        time.sleep(0.2)
    sys.exit(f"syncthing.py: {what} not within {seconds} s; last seen: {seen}")


def connected(home, peers):
    """The peers connected to the instance, of those asked about."""
    connections = api(home, "GET", "/rest/system/connections")["connections"]
    return {peer[:7] for peer in peers if connections.get(peer, {}).get("connected", False)}


def folder_state(home):
    status = api(home, "GET", f"/rest/db/status?folder={FOLDER}")
    return {k: status.get(k) for k in ("state", "needTotalItems", "globalFiles", "globalDeleted", "globalBytes",
                                       "inSyncFiles", "localFiles", "pullErrors")}


def names(home):
    listing = api(home, "GET", f"/rest/db/browse?folder={FOLDER}&levels=0")
    return {entry["name"] for entry in listing} if isinstance(listing, list) else set(listing)


def versions(home, name):
    """The file's newest version known anywhere, and this instance's own, as it sees them."""
    try:
        file = api(home, "GET", f"/rest/db/file?folder={FOLDER}&file={urllib.parse.quote(name)}")
    except urllib.error.HTTPError as error:
        if error.code == 404:
            return None, None
        raise
    return (json.dumps(file["global"].get("version"), sort_keys=True),
            json.dumps(file["local"].get("version"), sort_keys=True))


def synced(homes):
    """Every instance idle, needing nothing, and holding as its own the very
    version of every file that every other one takes for the newest: a change
    whose index has not crossed yet leaves two different newest versions."""
    states = [folder_state(home) for home in homes]
    if not all(s["state"] == "idle" and s["needTotalItems"] == 0 and not s["pullErrors"] for s in states):
        return False, states
    for name in set().union(*(names(home) for home in homes)):
        seen = [versions(home, name) for home in homes]
        if len({v for pair in seen for v in pair}) != 1:
            return False, {name: seen}
    return True, states


QUIET = {"globalAnnounceEnabled": False, "localAnnounceEnabled": False, "relaysEnabled": False,
         "natEnabled": False, "urAccepted": -1, "crashReportingEnabled": False, "autoUpgradeIntervalH": 0}


def check_quiet(home):
    """Exits 1 unless the running instance took every switch that keeps it off the network."""
    options = api(home, "GET", "/rest/config/options")
    wrong = {key: options.get(key) for key, want in QUIET.items() if options.get(key) != want}
    if any(not address.startswith("tcp://127.0.0.1:") for address in options.get("listenAddresses", [])):
        wrong["listenAddresses"] = options.get("listenAddresses")
    gui = api(home, "GET", "/rest/config/gui")
    if not gui.get("address", "").startswith("127.0.0.1:"):
        wrong["gui address"] = gui.get("address")
    if wrong:
        sys.exit(f"syncthing.py: {home} runs with {wrong}")


def main(argv):
    command, args = argv[1], argv[2:]
    if command == "ports":
        print("\n".join(map(str, free_ports(int(args[0])))))
    elif command == "configure":
        configure(*args)
    elif command == "api":
        answer = api(*args)
        print(json.dumps(answer) if not isinstance(answer, str) else answer)
    elif command == "check-quiet":
        check_quiet(*args)
    elif command in ("pause", "resume"):
        home, peers = args[0], args[1:]
        for peer in peers:
            api(home, "POST", f"/rest/system/{command}?device={peer}")
    elif command == "wait-connected":
        home, seconds, peers = args[0], args[1], args[2:]

        def check():
            up = connected(home, peers)
            return len(up) == len(peers), f"connected: {sorted(up)}"

        poll(seconds, check, f"connections to {[peer[:7] for peer in peers]}")
    elif command == "wait-disconnected":
        home, seconds, peers = args[0], args[1], args[2:]

        def check():
            up = connected(home, peers)
            return not up, f"connected: {sorted(up)}"

        poll(seconds, check, f"the end of the connections to {[peer[:7] for peer in peers]}")
    elif command == "wait-synced":
        seconds, homes = args[0], args[1:]
        # Twice in a row: a change just scanned on one side may not have
        # reached the other's view of the folder yet.
        streak = []

        def check():
            done, states = synced(homes)
            streak.append(done)
            return streak[-2:] == [True, True], states

        poll(seconds, check, "an idle, agreed folder")
    else:
        sys.exit(f"syncthing.py: unknown command {command}")


if __name__ == "__main__":
    main(sys.argv)
