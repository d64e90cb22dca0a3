#!/usr/bin/env python3
"""Signs an update component list or a key-change statement with the update
service's private key (PEM), as the program checks them (program/update/
UpdateTrust.h): RSA PKCS #1 v1.5 over SHA-256, Base64 of the signature bytes
least significant first (as CryptSignHash writes them).

  sign-update.py list KEY.pem LIST.xml        -> LIST.xml.sig (signs the tag + bytes)
  sign-update.py keychange KEY.pem SEQ NEWKEY  -> prints the <keychange> element
"""
import base64, subprocess, sys

LIST_TAG = b"pixavon-update-list/2\n"
CHANGE_TAG = "pixavon-key-change/1"

def sign(key, data):
    der = subprocess.run(["openssl", "dgst", "-sha256", "-sign", key], input=data,
                         stdout=subprocess.PIPE, check=True).stdout
    return base64.b64encode(der[::-1]).decode()

if sys.argv[1] == "list":
    key, path = sys.argv[2], sys.argv[3]
    data = open(path, "rb").read()
    open(path + ".sig", "w").write(sign(key, LIST_TAG + data))
elif sys.argv[1] == "keychange":
    key, seq, newkey = sys.argv[2], int(sys.argv[3]), sys.argv[4]
    statement = f"{CHANGE_TAG};sequence={seq};key={newkey}"
    print(f"<keychange><statement>{statement}</statement><signature>{sign(key, statement.encode())}</signature></keychange>")
